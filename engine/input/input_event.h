// The raw input events a source hands to Input once per frame, and the keys the game reads.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace lk {

// The only keys the game reads. Back is Escape on a desktop and the back key on a phone.
enum class Key { Back, Left, Right, Up, Down, LeftControl, T };
constexpr int kKeyCount = 7;

// The names play scripts use: back, left, right, up, down, lctrl, t.
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

// One thing that happened at the device, in arrival order. Positions are pixels of the game
// view with the origin at the bottom left and y up; acceleration is in units of gravity.
struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        // The system took the finger away (the app lost focus or went to the background).
        FingerCancel,
        KeyDown,
        KeyUp,
        MouseButtonDown,
        MouseButtonUp,
        MouseMove,
        Acceleration,
    };

    Kind kind = Kind::MouseMove;
    int fingerId = 0;
    Vec2 position;
    Key key = Key::Back;
    Vec3 acceleration{0, 0, -1};

    static InputEvent fingerDown(int id, Vec2 at) { return {Kind::FingerDown, id, at}; }
    static InputEvent fingerMove(int id, Vec2 at) { return {Kind::FingerMove, id, at}; }
    static InputEvent fingerUp(int id, Vec2 at) { return {Kind::FingerUp, id, at}; }
    static InputEvent fingerCancel(int id) { return {Kind::FingerCancel, id}; }
    static InputEvent keyDown(Key k) { return {Kind::KeyDown, 0, {}, k}; }
    static InputEvent keyUp(Key k) { return {Kind::KeyUp, 0, {}, k}; }
    static InputEvent mouseDown(Vec2 at) { return {Kind::MouseButtonDown, 0, at}; }
    static InputEvent mouseUp(Vec2 at) { return {Kind::MouseButtonUp, 0, at}; }
    static InputEvent mouseMove(Vec2 at) { return {Kind::MouseMove, 0, at}; }
    static InputEvent accelerationReading(Vec3 g) {
        return {Kind::Acceleration, 0, {}, Key::Back, g};
    }
};

}  // namespace lk
