// Pointer claims, clicks, toggles and scroll views driven by scripted touches.
#include <functional>

#include "engine/render/camera.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lk::uitest {
namespace {

using Journal = std::vector<std::string>;

TEST_F(UiFixture, ClickSendsOnClickToComponentsThenRunsDelegates) {
    SceneObject& b = button("Play", {0, 0, 0});
    auto* other = world().createObject("Other").addComponent<ClickRecorder>();
    // A delegate on a second object shows that delegates run in the order they were added.
    b.getComponent<UiButton>()->onClick.add(ComponentRef(other), Name("Ping"));

    // The button reaches 50 units to each side and 20 up and down, so (10, 5) is a press off its
    // centre.
    tap(screen({10, 5, 0}));

    // The button's own object gets the OnClick message first. The delegate that button() added
    // follows, then the one added above.
    EXPECT_EQ(journal(), (Journal{"Play.OnClick", "Play.Ping", "Other.Ping"}));
}

// One way for a press on a button to end without a click. before and during may be left null, and
// releaseAt is in screen pixels.
struct NoClickCase {
    const char* name;
    friend void PrintTo(const NoClickCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(SceneObject& button)> before;  // applied before the press
    std::function<void(SceneObject& button)> during;  // applied between press and release
    Vec2 releaseAt;                                   // relative to the button's centre
};

class UiNoClick : public UiFixture, public ::testing::WithParamInterface<NoClickCase> {};

TEST_P(UiNoClick, GivesNoClick) {
    const NoClickCase& c = GetParam();
    SceneObject& b = button("Play", {0, 100, 0});
    // An empty std::function tests false, so cases that leave a step null skip it.
    if (c.before) c.before(b);
    Vec2 centre = screen({0, 100, 0});
    source.fingerDown(0, centre);
    // This frame lets the UI take the press before the case changes anything, so that during acts
    // on a button already held.
    frame();
    if (c.during) c.during(b);
    // With a zero offset the finger stays on the centre, so in those cases the release point
    // cannot be what stops the click.
    source.fingerMove(0, centre + c.releaseAt);
    frame();
    source.fingerUp(0);
    // The second frame would show a click that came late.
    frame(2);
    EXPECT_EQ(journal(), Journal{});
}

// ReleasedElsewhere lets go 200 pixels above the centre, about 178 UI units, while the button ends
// 20 units from it.
INSTANTIATE_TEST_SUITE_P(
    UiClicks, UiNoClick,
    ::testing::Values(
        NoClickCase{"DisabledCollider",
                    [](SceneObject& b) { b.getComponent<BoxCollider>()->setEnabled(false); },
                    nullptr,
                    {}},
        NoClickCase{"ColliderDisabledWhileHeld",
                    nullptr,
                    [](SceneObject& b) { b.getComponent<BoxCollider>()->setEnabled(false); },
                    {}},
        NoClickCase{"InactiveButton", [](SceneObject& b) { b.setActive(false); }, nullptr, {}},
        NoClickCase{"NotInteractable",
                    [](SceneObject& b) { b.getComponent<UiButton>()->interactable = false; },
                    nullptr,
                    {}},
        NoClickCase{"ReleasedElsewhere", nullptr, nullptr, {0, 200}}),
    [](const ::testing::TestParamInfo<NoClickCase>& p) { return p.param.name; });

TEST_F(UiFixture, CancelledTouchGivesNoClick) {
    button("Play", {0, 0, 0});
    source.fingerDown(0, screen({}));
    frame();
    // The finger is still over the button, so a click here would mean that a cancelled touch is
    // treated like a lifted one.
    source.fingerCancel(0);
    frame(2);
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(UiFixture, PointerDownOnWidgetIsClaimedForItsWholeTouch) {
    button("Play", {0, 0, 0});
    // Finger 3 goes down with no other finger present, so claims must be looked up by finger id
    // and not by position in the touch list.
    source.fingerDown(3, screen({}));
    frame();
    EXPECT_TRUE(ui->isClaimed(3));
    // Sliding off the button keeps the touch with the UI.
    source.fingerMove(3, screen({0, -300, 0}));
    frame();
    EXPECT_TRUE(ui->isClaimed(3));
    source.fingerUp(3);
    frame();
    // The frame the touch ends still lists it, and the room must still skip it.
    ASSERT_EQ(input->input().touchCount(), 1);
    EXPECT_TRUE(ui->isClaimed(3));
    // The ended touch has left the list by this frame, and its claim has to go with it.
    frame();
    EXPECT_FALSE(ui->isClaimed(3));
}

TEST_F(UiFixture, PointerDownOnRoomStaysWithRoomOverButton) {
    button("Play", {0, 0, 0});
    // The press lands 300 units below the button, on empty space, so the room owns the touch until
    // it ends.
    source.fingerDown(0, screen({0, -300, 0}));
    frame();
    EXPECT_FALSE(ui->isClaimed(0));
    source.fingerMove(0, screen({}));
    frame();
    EXPECT_FALSE(ui->isClaimed(0));
    source.fingerUp(0);
    frame(2);
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(UiFixture, TwoFingersClaimIndependently) {
    button("A", {-150, 0, 0});
    // Both presses arrive in the same frame. A covers x -200 to -100, so finger 1 hits it and
    // finger 2 at x = 150 hits nothing.
    source.fingerDown(1, screen({-150, 0, 0}));
    source.fingerDown(2, screen({150, 0, 0}));
    frame();
    EXPECT_TRUE(ui->isClaimed(1));
    EXPECT_FALSE(ui->isClaimed(2));
}

TEST_F(UiFixture, NearestWidgetTakesThePointer) {
    SceneObject& parent = button("Parent", {0, 0, 0});
    // Child lies exactly over Parent, and Second exactly over First, so the answers below depend
    // on hierarchy order alone.
    SceneObject& child = button("Child", {0, 0, 0}, &parent);
    SceneObject& first = button("First", {200, 0, 0});
    SceneObject& second = button("Second", {200, 0, 0});
    // Of two overlapping siblings the later one is drawn on top and takes the pointer.
    EXPECT_EQ(ui->widgetAt(screen({200, 0, 0})), &second);
    // Moved to the end of its siblings, so drawn on top.
    first.setParent(nullptr);
    first.setParent(root, false);
    EXPECT_EQ(ui->widgetAt(screen({})), &child);
    EXPECT_EQ(ui->widgetAt(screen({200, 0, 0})), &first);
    // A disabled collider no longer hides what lies beneath it, so the parent is found at the same
    // point.
    child.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(ui->widgetAt(screen({})), &parent);
    EXPECT_EQ(ui->widgetAt(screen({0, 300, 0})), nullptr);
}

TEST_F(UiFixture, UiWidgetWinsOverRoomWidget) {
    SceneObject& cameraObject = world().createObject("Main Camera");
    cameraObject.addComponent<Camera>()->isMain = true;
    SceneObject& roomButton = world().createObject("Door Number");
    // A world unit is 90 pixels with a half-height of 5; a 2 x 2 box covers the middle.
    roomButton.addComponent<BoxCollider>()->size = {2, 2, 0};
    // This is the centre of the 540 x 900 view. The box is 180 pixels wide there, from x = 180 to
    // 360.
    EXPECT_EQ(ui->widgetAt({270, 450}), &roomButton);
    SceneObject& uiButton = button("Pause", {0, 0, 0});
    EXPECT_EQ(ui->widgetAt({270, 450}), &uiButton);
    // x = 350 is past the UI button, whose 112.5 pixels end at 326.25, but still on the room's
    // box, which ends at 360.
    EXPECT_EQ(ui->widgetAt({270 + 80, 450}), &roomButton);
    ASSERT_TRUE(ui->screenPointOf(roomButton).has_value());
    EXPECT_TRUE(ui->screenPointOf(roomButton)->approx({270, 450}));
}

TEST_F(UiFixture, ScreenPointAndUiPositionOfWidgets) {
    SceneObject& b = button("Play", {40, -100, 0});
    b.getComponent<BoxCollider>()->center = {10, 0, 0};
    // The screen point follows the collider's centre, 40 + 10 = 50, while the UI position below
    // stays with the object at 40.
    EXPECT_TRUE(ui->screenPointOf(b)->approx(screen({50, -100, 0})));
    EXPECT_TRUE(ui->uiPositionOf(b).approx({40, -100}));
    EXPECT_TRUE(UiRoot::screenToUi(screen({40, -100, 0})).approx({40, -100, 0}));
    // At 1.125 pixels a unit, 240 units are 270 pixels and 400 units are 450, so this point is the
    // view's far corner.
    EXPECT_TRUE(screen({240, 400, 0}).approx({540, 900}));
}

TEST_F(UiFixture, ToggleFlipsOnClickAndNotOnSetOn) {
    SceneObject& o = world().createObject("Music", root);
    o.addComponent<BoxCollider>();
    o.addComponent<ClickRecorder>();
    SceneObject& mark = world().createObject("Checkmark", &o);
    auto* toggle = o.addComponent<UiToggle>();
    toggle->checkmark = &mark;
    // Hides the checkmark first, so that the later setOn(true) has a visible change to make.
    toggle->setOn(false);
    EXPECT_FALSE(mark.activeSelf());

    toggle->setOn(true);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(mark.activeSelf());
    // setOn() changes the state and the checkmark but sends no click, so code can restore a
    // setting without setting off its handlers.
    EXPECT_EQ(journal(), Journal{});

    tap(screen({}));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(journal(), Journal{"Music.OnClick"});
}

// A 600 high stage behind a 200 high viewport, which leaves 400 units to scroll.
class UiScroll : public UiFixture {
protected:
    UiScroll() {
        SceneObject& viewObject = world().createObject("Scroll View", root);
        view = viewObject.addComponent<ScrollView>();
        view->viewport = {400, 200};
        stage = &world().createObject("stage", &viewObject);
        stage->addComponent<BoxCollider>()->size = {400, 600, 0};
        stage->addComponent<ClickRecorder>();
        view->content = stage;
        // Called after the content is set, so that the view starts from a known position, with the
        // stage at y = 0.
        view->resetPosition();
    }
    // Press, move and release fall in separate frames, so the view sees the whole movement before
    // the finger lifts.
    void drag(Vec2 from, Vec2 to) {
        source.fingerDown(0, from);
        frame();
        source.fingerMove(0, to);
        frame();
        source.fingerUp(0);
        frame(2);
    }
    ScrollView* view = nullptr;
    SceneObject* stage = nullptr;
};

TEST_F(UiScroll, DragMovesContentAndGivesNoClick) {
    // The stage covers UI y 100..300 wherever it has been scrolled to.
    Vec2 grip = screen({0, 150, 0});
    // The distance is given in pixels, and the content must follow the finger one to one in UI
    // units.
    drag(grip, grip + Vec2{0, 90 * UiRoot::kPixelsPerUnit});
    EXPECT_EQ(journal(), Journal{});
    EXPECT_NEAR(stage->localPosition().y, 90, 1e-3);
    // Content 600 high in a 200 high viewport moves at most 400 up and never below its start.
    drag(grip, grip + Vec2{0, 380 * UiRoot::kPixelsPerUnit});
    // 90 + 380 would be 470, so the stage is held at its limit of 400.
    EXPECT_NEAR(stage->localPosition().y, 400, 1e-3);
    // 400 - 500 would be -100, so the stage stops at its start.
    drag(grip, grip - Vec2{0, 500 * UiRoot::kPixelsPerUnit});
    EXPECT_NEAR(stage->localPosition().y, 0, 1e-3);
    // 50 pixels move the stage about 44 units, which gives resetPosition() something to undo.
    drag(grip, grip + Vec2{0, 50});
    view->resetPosition();
    EXPECT_NEAR(stage->localPosition().y, 0, 1e-3);
}

TEST_F(UiScroll, SmallJitterStillClicks) {
    // The offset is 5 pixels, not units. It is too short to count as a drag, so the stage stays
    // put and the release is a click.
    drag(screen({}), screen({}) + Vec2{0, 5});
    EXPECT_EQ(journal(), Journal{"stage.OnClick"});
    EXPECT_NEAR(stage->localPosition().y, 0, 1e-3);
}

TEST_F(UiFixture, LabelHeightFollowsWrappedText) {
    SceneObject& o = world().createObject("Label", root);
    auto* label = o.addComponent<UiLabel>();
    label->fontSize = 20;
    label->text = "Короткий";
    // The height of a single line, used below as the measure for the wrapped text.
    float one = label->height();
    EXPECT_GT(one, 0);
    label->size = {100, 0};
    label->text = "Очень длинная строка подсказки, которая не помещается в одну строку";
    // More than two and a half single lines means that the text wrapped into at least three.
    EXPECT_GT(label->height(), 2.5f * one);
}

}  // namespace
}  // namespace lk::uitest
