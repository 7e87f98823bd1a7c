// The judging window of the twenty-third room's memory panel, which a play script can only
// sample: when in a question's clock a press of the buttons shown still counts, and what a press
// out of turn does to the question being asked.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/levels/level023/level023_controller.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

class MemoryPanel : public ShippedRoom {
protected:
    // The first question goes unanswered while the start hint closes, so it is asked again at
    // 3 s; each test starts in the frame that shows it again.
    MemoryPanel() : ShippedRoom("Level023") {
        for (int frames = 0; playedCount("beep") == 0 && frames < 4 * 60; ++frames) frame();
        EXPECT_EQ(playedCount("beep"), 1) << "the first question was not asked again";
        clearPlayed();
    }

    Level023Controller& panel() {
        return must(named("MemoryPanel").getComponent<Level023Controller>());
    }
    void press(const char* button) { tap(named(button)); }
};

struct WindowCase {
    const char* name;
    // From the showing of the first question, whose buttons are 0 and 9.
    double pressAfter;
    bool counted;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class JudgingWindow : public MemoryPanel, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(JudgingWindow, CountsThePressesOfTheShownButtonsUntilTheJudging) {
    const WindowCase& c = GetParam();
    wait(c.pressAfter);
    press("btn0");
    press("btn9");
    // Past the judging at 2 s, before the next question at 3 s.
    wait(2.5 - c.pressAfter - 4.0 / 60);
    EXPECT_EQ(panel().step, c.counted ? 1 : 0);
    EXPECT_EQ(panel().litLamps(), c.counted ? 2 : 0);
    EXPECT_EQ(playedCount("error"), 0) << "nothing had been answered before";
    // The next question shown: the second one after a right answer, else the first again.
    wait(0.6);
    EXPECT_EQ(panel().needdedButton,
              c.counted ? std::vector<int>({4, 7}) : std::vector<int>({0, 9}));
}

INSTANTIATE_TEST_SUITE_P(Times, JudgingWindow,
                         ::testing::Values(WindowCase{"AsTheLightsComeOn", 0, true},
                                           WindowCase{"WhileTheLightsFade", 1.2, true},
                                           WindowCase{"AfterTheLightsAreOut", 1.6, true},
                                           WindowCase{"JustBeforeTheJudging", 1.9, true},
                                           WindowCase{"JustAfterTheJudging", 2.1, false},
                                           WindowCase{"JustBeforeTheNextQuestion", 2.9, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MemoryPanel, AButtonNotShownEmptiesTheQuestionSoItsJudgingCountsIt) {
    wait(0.3);
    press("btn3");
    EXPECT_TRUE(panel().needdedButton.empty());
    EXPECT_EQ(playedCount("error"), 0);
    // The shown buttons pressed after that are not asked for any more.
    press("btn0");
    wait(2.2);
    EXPECT_EQ(panel().step, 1);
    EXPECT_EQ(panel().litLamps(), 0);
    wait(0.6);
    EXPECT_EQ(panel().needdedButton, std::vector<int>({4, 7}));
}

TEST_F(MemoryPanel, AButtonNotShownAfterARightAnswerPutsTheLampsOutWithTheErrorAtOnce) {
    wait(0.3);
    press("btn0");
    press("btn9");
    wait(3.2);
    ASSERT_EQ(panel().step, 1);
    // The second question shows buttons 4 and 7.
    press("btn5");
    EXPECT_EQ(playedCount("error"), 1);
    EXPECT_EQ(panel().step, 0);
    EXPECT_EQ(panel().litLamps(), 0);
    // Its judging finds nothing asked and counts it, without a lamp: the same question again.
    press("btn4");
    press("btn7");
    wait(2.0);
    EXPECT_EQ(panel().step, 1);
    EXPECT_EQ(panel().litLamps(), 0);
    wait(0.8);
    EXPECT_EQ(panel().needdedButton, std::vector<int>({4, 7}));
}

}  // namespace
}  // namespace lk::leveltest
