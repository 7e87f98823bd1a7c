// The SDL source on the dummy video driver, fed with synthetic SDL events.
#include "engine/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace lk {
namespace {

// Checks how raw SDL events turn into touches, keys, tilt and window requests. SetUp starts SDL on
// the dummy driver and builds the source, the static helpers put hand-made events into SDL's
// queue, and frame() lets Input read the source once. Events pushed before one frame() are thus
// seen together, and nothing shows in Input until that call. Several tests count frames on
// purpose, since an ended touch is gone one frame later.
class SdlInput : public testing::Test {
protected:
    void SetUp() override {
        // The video driver is picked inside SDL_Init, so the hint must be set before it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Starting SDL can queue events of its own; dropping them keeps them out of the test's
        // first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A window twice the size of the view, so the mapping shows in every position.
        source = SdlInputSource::create([](int x, int y) {
            return Vec2{x / 2.0f, 900 - y / 2.0f};
        });
        ASSERT_TRUE(source);
    }
    void TearDown() override {
        // Fixture members are destroyed only after TearDown, so without this reset the source
        // would outlive SDL.
        source.reset();
        SDL_Quit();
    }

    // SDL copies the event into its queue, so a local is enough. A result of 1 means queued, 0
    // filtered out. A failed ASSERT leaves only this helper: the test is marked failed but runs
    // on.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                            Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // The event carries no button mask, so a drag can only be known from the button down pushed
    // earlier.
    static void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    // Positions are fractions from 0 to 1, not pixels as for the mouse. Every finger shares one
    // touch device, so the id alone tells them apart.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void frame() { input.readFrame(*source); }

    std::unique_ptr<SdlInputSource> source;
    Input input;
};

TEST_F(SdlInput, LeftMouseButtonIsFingerZeroAndMouseButtonZero) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, (Vec2{50, 800}));
    EXPECT_TRUE(input.mouseButtonWentDown());

    // The new position is 140 / 2 = 70 and 900 - 260 / 2 = 770. Against the earlier (50, 800) that
    // gives the delta (20, -30): moving down the window lowers y.
    mouseMotion(140, 260);
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{20, -30}));
    EXPECT_TRUE(input.mouseButtonHeld());

    mouseButton(SDL_MOUSEBUTTONUP, 140, 260);
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.mouseButtonReleased());
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInput, HoverRightButtonAndTouchMadeClicksAreNoTouches) {
    mouseMotion(20, 40);
    mouseButton(SDL_MOUSEBUTTONDOWN, 20, 40, SDL_BUTTON_RIGHT);
    // SDL marks clicks it makes up from touches with this mouse id. Counting them would report one
    // finger twice.
    mouseButton(SDL_MOUSEBUTTONDOWN, 20, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.mouseButtonHeld());
    EXPECT_EQ(input.mousePosition(), (Vec2{10, 880}));
    EXPECT_EQ(input.currentPointerPosition(), (Vec2{10, 880}));
}

TEST_F(SdlInput, ScreenFingersAreNumberedFromOne) {
    // No window: the fraction of the view, y flipped.
    finger(SDL_FINGERDOWN, 555, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 556, 0.0f, 1.0f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].fingerId, 1);
    // 270 is half of a view 540 wide, and 675 is (1 - 0.25) * 900.
    EXPECT_EQ(input.touches()[0].position, (Vec2{270, 675}));
    EXPECT_EQ(input.touches()[1].fingerId, 2);
    EXPECT_EQ(input.touches()[1].position, (Vec2{0, 0}));

    finger(SDL_FINGERUP, 555, 0.5f, 0.25f);
    frame();
    // The first frame reports the finger as ended, the second drops it, and only then is number 1
    // surely free.
    frame();
    finger(SDL_FINGERDOWN, 557, 0.1f, 0.1f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The new finger sits at index 1 although its number is 1: the finger numbered 2 stayed down
    // and keeps the front place. Look touches up by fingerId, not by index.
    EXPECT_EQ(input.touches()[1].fingerId, 1) << "the lowest free number is reused";
}

TEST_F(SdlInput, MapsTheGameKeysAndSkipsRepeats) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_LCTRL);
    key(SDL_KEYDOWN, SDLK_t);
    key(SDL_KEYDOWN, SDLK_RCTRL);
    frame();
    EXPECT_TRUE(input.keyWentDown(Key::Back));
    EXPECT_TRUE(input.keyWentDown(Key::LeftControl));
    EXPECT_TRUE(input.keyWentDown(Key::T));

    // T is still down from the frame before, so a repeat must leave it held without a second
    // press.
    key(SDL_KEYDOWN, SDLK_t, true);
    key(SDL_KEYUP, SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(input.keyWentDown(Key::T));
    EXPECT_TRUE(input.keyHeld(Key::T));
    EXPECT_TRUE(input.keyWentUp(Key::Back));

    // Escape went up in the last frame, so this press of the other key mapped to Back is a fresh
    // one.
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    frame();
    EXPECT_TRUE(input.keyWentDown(Key::Back));
}

TEST_F(SdlInput, ArrowKeysTiltTheSimulatedAccelerometer) {
    EXPECT_FALSE(source->hasRealAccelerometer());
    struct Step {
        Uint32 type;
        SDL_Keycode sym;
        Vec3 expected;
    };
    // Each row builds on the keys the rows before left down, so their order matters. Left then Up
    // gives (-1, 1), and letting Left go leaves (0, 1).
    const Step steps[] = {
        {SDL_KEYDOWN, SDLK_LEFT, {-1, 0, -1}}, {SDL_KEYDOWN, SDLK_UP, {-1, 1, -1}},
        {SDL_KEYUP, SDLK_LEFT, {0, 1, -1}},    {SDL_KEYUP, SDLK_UP, {0, 0, -1}},
        {SDL_KEYDOWN, SDLK_RIGHT, {1, 0, -1}}, {SDL_KEYUP, SDLK_RIGHT, {0, 0, -1}},
        {SDL_KEYDOWN, SDLK_DOWN, {0, -1, -1}}, {SDL_KEYUP, SDLK_DOWN, {0, 0, -1}},
    };
    EXPECT_EQ(input.acceleration(), (Vec3{0, 0, -1}));
    for (const Step& s : steps) {
        key(s.type, s.sym);
        frame();
        EXPECT_EQ(input.acceleration(), s.expected) << SDL_GetKeyName(s.sym);
    }
    EXPECT_FALSE(input.keyHeld(Key::Left) || input.keyHeld(Key::Down));
}

TEST_F(SdlInput, FocusLossCancelsFingersAndReleasesKeys) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    key(SDL_KEYDOWN, SDLK_LEFT);
    frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    frame();
    // Cancelled touches stay listed for this one frame, so that users of Input can see them end.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input.mouseButtonReleased());
    EXPECT_TRUE(input.keyWentUp(Key::Left));
    EXPECT_EQ(input.acceleration(), (Vec3{0, 0, -1}));
    // The button's own up, arriving late, changes nothing.
    mouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.mouseButtonReleased());
}

TEST_F(SdlInput, FullScreenKeyAndWindowCloseAreRequestsNotKeys) {
    key(SDL_KEYDOWN, SDLK_F11);
    frame();
    EXPECT_TRUE(source->takeFullScreenToggle());
    // Taking the request clears it, so one key press toggles once.
    EXPECT_FALSE(source->takeFullScreenToggle());
    EXPECT_FALSE(source->quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    frame();
    EXPECT_TRUE(source->quitRequested());
}

}  // namespace
}  // namespace lk
