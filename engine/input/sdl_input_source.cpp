// Reads SDL's event queue into raw input events for one frame.
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace lk {
namespace {

constexpr int kMouseFinger = 0;

// Escape and the phone's back key give the same Key and so share one bit in keysHeld: pressing the
// second while the first is down adds no event. Other keys give an empty result, which handleKey
// drops.
std::optional<Key> keyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_t:
            return Key::T;
        default:
            return std::nullopt;
    }
}

}  // namespace

struct SdlInputSource::State {
    WindowToView windowToView;
    Vec2 viewSize;
    bool sensorStarted = false;
    SDL_Sensor* accelerometer = nullptr;
    bool quit = false;
    bool fullScreenToggle = false;
    bool overlayToggle = false;
    // Taken as focused and visible until a window event says otherwise.
    bool focused = true;
    bool minimized = false;

    // Whether finger 0 is down through the left button. It pairs each down with one up, and
    // decides whether mouse motion is also a finger move.
    bool mouseHeld = false;
    Vec2 mousePosition;
    struct TouchFinger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };
    // Touch fingers now down, each tied to the id the game knows it by. An entry lives from the
    // finger's down to its up or to releaseEverything, and its id is free again afterwards.
    std::vector<TouchFinger> fingers;
    // Indexed by the numeric value of Key, so kKeyCount has to cover every enumerator.
    std::bitset<kKeyCount> keysHeld;
    // The last reading sent out, so that only changes make events. It starts at the rest value, so
    // an untouched desktop sends none.
    Vec3 tilt{0, 0, -1};

    // Without a mapping only y is flipped: in a view 900 high, window y 100 becomes 800.
    Vec2 toView(int x, int y) const {
        if (windowToView) return windowToView(x, y);
        return {static_cast<float>(x), viewSize.y - static_cast<float>(y)};
    }

    // SDL gives finger positions as fractions of the window.
    Vec2 fingerToView(const SDL_TouchFingerEvent& e) const {
        // The fractions are scaled to window pixels first so that a finger goes through the same
        // mapping as the mouse. At x 0.25 in a window 800 wide, toView gets 200.
        if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            return toView(static_cast<int>(std::lround(e.x * static_cast<float>(w))),
                          static_cast<int>(std::lround(e.y * static_cast<float>(h))));
        }
        // With no window the fractions are applied to the view itself: (0.25, 0.1) in a 540 by 900
        // view gives (135, 810).
        return {e.x * viewSize.x, (1.0f - e.y) * viewSize.y};
    }

    // A finger is matched by device and finger id together, as finger ids are told apart per touch
    // device. The pointer goes into the vector, so it is valid only until fingers is next changed.
    TouchFinger* findFinger(SDL_TouchID touch, SDL_FingerID finger) {
        auto it = std::find_if(fingers.begin(), fingers.end(), [&](const TouchFinger& f) {
            return f.touch == touch && f.finger == finger;
        });
        return it == fingers.end() ? nullptr : &*it;
    }

    // Finger 0 is the mouse's; touch-screen fingers take the lowest free number from 1.
    int freeFingerId() const {
        // With ids 1 and 3 in use this returns 2. The loop ends because the list of fingers is
        // finite.
        for (int id = kMouseFinger + 1;; ++id) {
            bool used = std::any_of(fingers.begin(), fingers.end(),
                                    [id](const TouchFinger& f) { return f.id == id; });
            if (!used) return id;
        }
    }

    void handle(const SDL_Event& e, std::vector<InputEvent>& out);
    void handleFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out);
    void handleKey(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out);
    void releaseEverything(std::vector<InputEvent>& out);
    void readTilt(std::vector<InputEvent>& out);
};

void SdlInputSource::State::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused = false;
                // Runs while the held state is still known, so each finger, key and button the
                // game believes is down gets its end in this frame's events.
                releaseEverything(out);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                minimized = true;
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                minimized = false;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized = true;
            releaseEverything(out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches SDL turned into mouse clicks already arrive as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mousePosition = toView(e.button.x, e.button.y);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a change that is already in effect, such as the real button up that arrives
            // after releaseEverything has let go of the button.
            if (down == mouseHeld) break;
            mouseHeld = down;
            if (down) {
                out.push_back(InputEvent::mouseDown(mousePosition));
                out.push_back(InputEvent::fingerDown(kMouseFinger, mousePosition));
            } else {
                out.push_back(InputEvent::mouseUp(mousePosition));
                out.push_back(InputEvent::fingerUp(kMouseFinger, mousePosition));
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition = toView(e.motion.x, e.motion.y);
            out.push_back(InputEvent::mouseMove(mousePosition));
            // Hovering moves only the mouse; finger 0 moves only between its down and its up.
            if (mouseHeld) out.push_back(InputEvent::fingerMove(kMouseFinger, mousePosition));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e.tfinger, out);
            break;
        default:
            break;
    }
}

void SdlInputSource::State::handleFinger(const SDL_TouchFingerEvent& e,
                                         std::vector<InputEvent>& out) {
    // Mouse clicks SDL turned into touches already arrive as finger 0.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    Vec2 at = fingerToView(e);
    TouchFinger* finger = findFinger(e.touchId, e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // A down for a finger already listed is ignored, so one touch never holds two ids.
        if (finger) return;
        int id = freeFingerId();
        fingers.push_back({e.touchId, e.fingerId, id});
        out.push_back(InputEvent::fingerDown(id, at));
    } else if (finger && e.type == SDL_FINGERMOTION) {
        out.push_back(InputEvent::fingerMove(finger->id, at));
    } else if (finger) {
        // The event is built before the erase, because finger points into the vector. Motions and
        // ups of unlisted fingers, for example after a cancel, match no branch and are dropped.
        out.push_back(InputEvent::fingerUp(finger->id, at));
        fingers.erase(fingers.begin() + (finger - fingers.data()));
    }
}

void SdlInputSource::State::handleKey(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out) {
    // Auto-repeat is not a new press.
    if (e.repeat) return;
    bool down = e.type == SDL_KEYDOWN;
    // The two window keys are taken out before the game's keys are looked up, so they never become
    // input events. They act on the press, and the flag waits until the app takes it.
    if (e.keysym.sym == SDLK_F11) {
        if (down) fullScreenToggle = true;
        return;
    }
    if (e.keysym.sym == SDLK_F3) {
        if (down) overlayToggle = true;
        return;
    }
    std::optional<Key> key = keyFor(e.keysym.sym);
    if (!key) return;
    auto k = static_cast<std::size_t>(*key);
    // Passes on real changes only, so a key up that follows releaseEverything is not sent twice.
    if (keysHeld[k] == down) return;
    keysHeld[k] = down;
    out.push_back(down ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key));
}

// Sends the ends of everything held and clears the state with it, so a second call, as when focus
// loss is followed by going to the background, adds nothing.
void SdlInputSource::State::releaseEverything(std::vector<InputEvent>& out) {
    for (const TouchFinger& f : fingers) out.push_back(InputEvent::fingerCancel(f.id));
    fingers.clear();
    if (mouseHeld) {
        // Finger 0 is not in the fingers list, so it is cancelled separately, and the mouse button
        // is released at its last known position.
        out.push_back(InputEvent::fingerCancel(kMouseFinger));
        out.push_back(InputEvent::mouseUp(mousePosition));
        mouseHeld = false;
    }
    for (int i = 0; i < kKeyCount; ++i) {
        if (keysHeld[static_cast<std::size_t>(i)])
            out.push_back(InputEvent::keyUp(static_cast<Key>(i)));
    }
    keysHeld.reset();
}

void SdlInputSource::State::readTilt(std::vector<InputEvent>& out) {
    Vec3 reading = tilt;
    if (accelerometer) {
        float data[3] = {0, 0, 0};
        // A failed read sends nothing and leaves the last reading in force.
        if (SDL_SensorGetData(accelerometer, data, 3) != 0) return;
        // SDL reports the push that holds the device up (+1 g away from the earth); the game
        // reads the pull of gravity, so a phone lying screen up reads (0, 0, -1).
        reading = Vec3{data[0], data[1], data[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
    } else {
        auto held = [this](Key k) { return keysHeld[static_cast<std::size_t>(k)] ? 1.0f : 0.0f; };
        // Opposite arrows cancel out: Right alone gives (1, 0, -1), Right with Left gives (0, 0,
        // -1).
        reading = {held(Key::Right) - held(Key::Left), held(Key::Up) - held(Key::Down), -1.0f};
    }
    if (reading == tilt) return;
    tilt = reading;
    out.push_back(InputEvent::accelerationReading(reading));
}

// Only the event subsystem is required. If sensors cannot start or no accelerometer opens, the
// source is still created and tilt comes from the arrow keys.
std::unique_ptr<SdlInputSource> SdlInputSource::create(WindowToView windowToView, Vec2 viewSize) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log::error(std::string("input: SDL events cannot start: ") + SDL_GetError());
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->windowToView = std::move(windowToView);
    state->viewSize = viewSize;
    // A machine without sensors is the usual desktop: the arrow keys stand in.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        state->sensorStarted = true;
        // Stops at the first accelerometer that opens; one that fails to open leaves the pointer
        // null and the search goes on.
        for (int i = 0; i < SDL_NumSensors() && !state->accelerometer; ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                state->accelerometer = SDL_SensorOpen(i);
            }
        }
    }
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<SdlInputSource>(new SdlInputSource(std::move(state)));
}

SdlInputSource::SdlInputSource(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlInputSource::~SdlInputSource() {
    // The sensor is closed before its subsystem stops. Each subsystem is stopped only if it was
    // started, which keeps SDL's reference counts balanced.
    if (state_->accelerometer) SDL_SensorClose(state_->accelerometer);
    if (state_->sensorStarted) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::collect(std::vector<InputEvent>& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) state_->handle(e, events);
    // Read after the queue is drained, so the simulated tilt uses this frame's final key state.
    // Arrows released by a focus loss bring it back to rest in the same frame.
    state_->readTilt(events);
}

bool SdlInputSource::windowActive() const {
    // Focus and visibility are tracked apart, since either can change without the other; both must
    // hold.
    return state_->focused && !state_->minimized;
}

bool SdlInputSource::takeOverlayToggle() {
    // Reading clears the flag, so several presses between two calls count as one toggle.
    return std::exchange(state_->overlayToggle, false);
}

bool SdlInputSource::quitRequested() const {
    return state_->quit;
}

bool SdlInputSource::takeFullScreenToggle() {
    return std::exchange(state_->fullScreenToggle, false);
}

bool SdlInputSource::hasRealAccelerometer() const {
    return state_->accelerometer != nullptr;
}

}  // namespace lk
