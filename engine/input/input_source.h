// Where a frame's raw input comes from: the SDL window, a play script, or nothing at all.
#pragma once

#include <vector>

#include "engine/input/input_event.h"

namespace lk {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends, in arrival order, every event since the previous call. Called once per frame,
    // at the frame's input step, on the main thread.
    virtual void collect(std::vector<InputEvent>& events) = 0;
};

// A source with no device: no touches, no keys, the accelerometer at rest.
class NullInputSource final : public InputSource {
public:
    void collect(std::vector<InputEvent>&) override {}
};

}  // namespace lk
