// The digital lock: its keys (UI buttons), the tap that zooms it, the error display, and the
// way from the right code to the door, all through real taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_widget.h"
#include "game/core/event_listener.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "game/puzzles/digital_lock_controller.h"
#include "tests/game/puzzles/puzzle_fixture.h"

namespace lk::puzzletest {
namespace {

using Keys = std::vector<std::string>;

// Stands in for the object a notify-only lock tells.
class OpenDoorReceiver : public Component {
public:
    // Registered by build() before the world is filled, so that the typed addComponent in the
    // opening tests finds a known type.
    static constexpr const char* kTypeName = "PuzzleTestOpenDoorReceiver";
    static void describe(TypeBuilder<OpenDoorReceiver>& type) {
        // The lock reaches the receiver by method name, so this string must match the one the lock
        // sends; a receiver without it would count nothing.
        type.base<Component>().method("onOpenDoor", &OpenDoorReceiver::onOpenDoor);
    }
    // A count rather than a flag, so that a lock telling its items twice fails the test.
    int calls = 0;
    void onOpenDoor() { ++calls; }
};

// The depth of 0.5 is deliberately not 0: the opening test tells a lock put back at its own depth
// from one left at depth 0.
constexpr Vec3 kLockAt{1.5f, -2, 0.5f};
constexpr Vec3 kColliderAt{1.5f, -2, 0};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A lock for the code "1234" in the room, its tap area, its sounds, a display and twelve keys
// under the UI root, and the level's door.
class LockTest : public PuzzleTest {
protected:
    // Builds the whole scene inside one activation batch, because the lock's fields are filled in
    // only after its component is added. Tests that need more than the defaults set them on the
    // lock afterwards, before the first key.
    void build(bool withNavigation = false) {
        TypeRegistry::add<OpenDoorReceiver>();
        world.beginActivationBatch();
        if (withNavigation) {
            content = &world.createObject("Content");
            content->setTag("DraggableContent");
            // Off centre by 2.4, so that the zoom test can see the content slide back to 0.
            content->setLocalPosition({2.4f, 0, 0});
            navigation = &world.createObject("Navigation");
            navigation->addComponent<NavigateButtons>();
        }
        lockObject = &world.createObject("digital_lock");
        lockObject->setLocalPosition(kLockAt);
        sprite = lockObject->addComponent<SpriteRenderer>();
        sound(*lockObject, "click");
        area = &touchable("lock_collider", kColliderAt, {1, 1});
        touch = area->addComponent<TouchListener>();
        indicator = &world.createObject("pass_indicator");
        indicator->setActive(false);
        lock = lockObject->addComponent<Digital_lock_controller>();
        // Taps on the area reach the lock only through this listener, which is why a listener with
        // isTouch off leaves the lock deaf to them.
        touch->events.add(ComponentRef(lock), Name("onClick"));
        lock->password = "1234";
        lock->lock_collider = area;
        lock->pass_indicator = indicator;
        lock->errorAudio = &world.createObject("error_audio");
        sound(*lock->errorAudio, "error");
        lock->magicAudio = &world.createObject("magic_audio");
        sound(*lock->magicAudio, "fanfare");
        lock->toolboxAudio = &world.createObject("toolbox_audio");
        sound(*lock->toolboxAudio, "unlock");
        lock->swipeAudio = &sound(world.createObject("swipe_audio"), "swipe");
        display = world.createObject("display", uiRoot).addComponent<UiLabel>();
        lock->text = display;
        const Keys names{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "back", "C"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Four keys to a row, 100 apart across and 80 down: "7" has index 6, so column 2 of
            // row 1, at x 50 and y 270. At 80 by 40 the keys never overlap, and a tap hits just
            // one.
            SceneObject& k = world.createObject(names[i], uiRoot);
            k.setLocalPosition({-150.0f + 100.0f * static_cast<float>(i % 4),
                                350.0f - 80.0f * static_cast<float>(i / 4), 0});
            k.addComponent<BoxCollider>()->size = {80, 40, 0};
            // Each key passes its own object to the one shared handler. The keys have no label
            // here, so the object's name is what says which key it is.
            k.addComponent<UiButton>()->onClick.add(ComponentRef(lock), Name("onNumClick"),
                                                    MessageArg(ObjectRef(&k)));
        }
        SceneObject& door = world.createObject("Exit");
        door.setLocalPosition({-2, 4, 0});
        door.addComponent<BoxCollider2D>();
        SceneObject& picture = world.createObject("DoorPicture", &door);
        picture.addComponent<Animator>();
        exit = door.addComponent<Exit>();
        exit->door = &picture;
        exit->soundOpen = &sound(door, "door_open");
        world.endActivationBatch();
        // Runs the first frame before the log is cleared, so that errorLines() in a test counts
        // only what the test itself caused.
        frame();
        log::clear();
    }

    // Taps the keys one after another through the UI, so each press also takes the time of a tap;
    // timings that follow have to allow for it.
    void press(const Keys& keys) {
        for (const std::string& k : keys) tap(*world.findByName(k));
    }
    bool zoomed() const { return plays("swipe") % 2 == 1; }

    // Both stay null unless build(true) was called.
    SceneObject* content = nullptr;
    SceneObject* navigation = nullptr;
    SceneObject* lockObject = nullptr;
    SpriteRenderer* sprite = nullptr;
    SceneObject* area = nullptr;
    TouchListener* touch = nullptr;
    SceneObject* indicator = nullptr;
    Digital_lock_controller* lock = nullptr;
    UiLabel* display = nullptr;
    Exit* exit = nullptr;
};

struct KeysCase {
    const char* name;
    Keys keys;
    std::string shown;
    int clicks;
    // Counted by the fanfare; any value above 0 also means the indicator is lit and the tap area
    // is switched off.
    int successes;
    friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }
};

class LockKeys : public LockTest, public ::testing::WithParamInterface<KeysCase> {};

// No case here types a full wrong code, so the error sound must stay silent throughout.
TEST_P(LockKeys, TypeDeleteAndClearAsTheKeysSay) {
    const KeysCase& c = GetParam();
    build();
    press(c.keys);
    EXPECT_EQ(display->text, c.shown);
    EXPECT_EQ(plays("click"), c.clicks);
    EXPECT_EQ(plays("fanfare"), c.successes);
    EXPECT_EQ(plays("error"), 0);
    EXPECT_EQ(indicator->activeSelf(), c.successes > 0);
    EXPECT_EQ(touch->isTouch, c.successes == 0);
}

// The last case pins down that the right code stays on the display and that C then solves again
// instead of clearing: five clicks, two fanfares and "1234" still shown.
INSTANTIATE_TEST_SUITE_P(
    DigitalLock, LockKeys,
    ::testing::Values(KeysCase{"BackOnNothingOnlyClicks", {"back"}, "", 1, 0},
                      KeysCase{"BackRemovesTheLastDigit", {"1", "2", "back"}, "1", 3, 0},
                      KeysCase{"CClears", {"1", "2", "C"}, "", 3, 0},
                      KeysCase{"RightCodeSolves", {"1", "2", "3", "4"}, "1234", 4, 1},
                      KeysCase{
                          "COnTheShownCodeSolvesAgain", {"1", "2", "3", "4", "C"}, "1234", 5, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LockTest, WrongFullLengthCodeShowsTheErrorForHalfASecondThenClears) {
    build();
    press({"1", "2", "3", "9"});
    EXPECT_EQ(display->text, "1239");
    EXPECT_EQ(plays("error"), 1);

    // A key pressed while the error shows is dropped: neither the text nor the click count
    // changes.
    press({"5"});
    EXPECT_EQ(display->text, "1239");
    EXPECT_EQ(plays("click"), 4);
    wait(0.4);
    EXPECT_EQ(display->text, "1239");
    // Together with the tap on "5" the two waits come to just over half a second, so the text must
    // still be there after the first and gone after the second.
    wait(0.1);
    EXPECT_EQ(display->text, "");

    press({"5"});
    EXPECT_EQ(display->text, "5");
    EXPECT_EQ(plays("click"), 5);
    EXPECT_EQ(plays("error"), 1);
    EXPECT_EQ(plays("fanfare"), 0);
}

TEST_F(LockTest, TappingTheLockZoomsInAndBackOut) {
    build(true);
    tap(*area);
    EXPECT_EQ(plays("swipe"), 1);
    // The tap area jumps to its zoomed place at once, while the lock itself takes until after the
    // wait to arrive.
    expectNear(area->localPosition(), {0, 1, 0.1f});
    EXPECT_EQ(sprite->sortingOrder, 1);
    EXPECT_FALSE(navigation->activeSelf());
    wait(0.35);
    expectNear(lockObject->localScale(), {1.4f, 1.4f, 1});
    // Zooming moves the lock in x and y only; its depth stays.
    expectNear(lockObject->localPosition(), {0, 0.8f, kLockAt.z});
    expectNear(content->localPosition(), {0, 0, 0});

    tap(*area);
    EXPECT_EQ(plays("swipe"), 2);
    expectNear(area->localPosition(), kColliderAt);
    EXPECT_TRUE(navigation->activeSelf());
    // The lock keeps its raised sorting order while it shrinks, so it stays in front until it is
    // back in place: still 1 after 0.2 seconds, 0 after 0.35.
    wait(0.2);
    EXPECT_EQ(sprite->sortingOrder, 1);
    wait(0.15);
    EXPECT_EQ(sprite->sortingOrder, 0);
    expectNear(lockObject->localScale(), {1, 1, 1});
    expectNear(lockObject->localPosition(), kLockAt);
    EXPECT_EQ(errorLines(), 0);
}

struct OpenCase {
    const char* name;
    bool withItems;
    // Takes effect on the door only together with items; see the last case below.
    bool dontOpenDoor;
    double doorOpensAt;  // seconds after the last key; below 0: never
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class LockOpening : public LockTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LockOpening, RightCodeShrinksTheLockAndOpensTheDoorOnTime) {
    const OpenCase& c = GetParam();
    build();
    OpenDoorReceiver* receiver = nullptr;
    if (c.withItems) {
        SceneObject& items = world.createObject("toolbox_items");
        receiver = items.addComponent<OpenDoorReceiver>();
        lock->items = &items;
    }
    lock->dontOpenDoor = c.dontOpenDoor;
    // Zooms in first, so that the right code has a zoomed lock to shrink. This is the first swipe.
    tap(*area);
    wait(0.35);
    press({"1", "2", "3", "4"});
    EXPECT_EQ(plays("fanfare"), 1);
    EXPECT_TRUE(indicator->activeSelf());

    // The tap area is deaf now: tapping it again does not zoom.
    tap(*world.findByName("lock_collider"));
    EXPECT_EQ(plays("swipe"), 1);
    wait(0.5);
    if (receiver) {
        EXPECT_EQ(receiver->calls, 1);
    }
    // An ordinary lock shrinks with a second swipe sound; one with dontOpenDoor set shrinks
    // without it.
    EXPECT_EQ(plays("swipe"), c.dontOpenDoor ? 1 : 2);
    wait(0.35);
    expectNear(lockObject->localScale(), {1, 1, 1});
    // With dontOpenDoor set the lock returns to its x and y but ends at depth 0 instead of 0.5.
    expectNear(lockObject->localPosition(),
               {kLockAt.x, kLockAt.y, c.dontOpenDoor ? 0.0f : kLockAt.z});
    expectNear(area->localPosition(), kColliderAt);

    // Time since the last key: two frames for the tap on the deaf area, then the two waits, about
    // 0.88 seconds in all.
    double elapsed = 2.0 / 60 + 0.5 + 0.35;
    if (c.doorOpensAt < 0) {
        wait(5);
        EXPECT_FALSE(exit->getIsOpened());
        EXPECT_EQ(plays("unlock"), 0);
    } else {
        // Stops 0.1 seconds short of the opening: for 2.5 this waits about 1.52 more, to 2.4, and
        // the next wait ends at 2.6. The unlock sound must already have played while the door is
        // still shut.
        wait(c.doorOpensAt - 0.1 - elapsed);
        EXPECT_FALSE(exit->getIsOpened());
        EXPECT_EQ(plays("unlock"), 1);
        wait(0.2);
        EXPECT_TRUE(exit->getIsOpened());
    }
    EXPECT_EQ(errorLines(), 0);
}

// Having items to tell delays the door by a second, from 2.5 to 3.5. The notify-only flag keeps it
// shut only if there are items; without them the door opens at 2.5 as usual.
INSTANTIATE_TEST_SUITE_P(DigitalLock, LockOpening,
                         ::testing::Values(OpenCase{"OpensTheDoor", false, false, 2.5},
                                           OpenCase{"TellsItemsThenOpensTheDoor", true, false, 3.5},
                                           OpenCase{"NotifyOnlyKeepsTheDoorShut", true, true, -1},
                                           OpenCase{"NotifyOnlyWithoutItemsStillOpens", false, true,
                                                    2.5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LockTest, ItemsWithoutAReceiverLogTheMissingReceiver) {
    build();
    lock->items = &world.createObject("bare_items");
    lock->dontOpenDoor = true;
    press({"1", "2", "3", "4"});
    // Long enough for the lock to have told its items, which happens within half a second of the
    // last key.
    wait(0.6);
    // Exactly one error, naming the method, so a missing receiver is reported rather than passed
    // over in silence.
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(log::contains("onOpenDoor"));
}

}  // namespace
}  // namespace lk::puzzletest
