// Small pieces the game tests share: a component that counts the calls delegates make, and
// the target of a pointer or handle a test relies on.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_info.h"

namespace lk::testing {

// The target of event delegates in the tests: counts its calls. The headless game registers it.
class CallCounter : public Component {
public:
    static constexpr const char* kTypeName = "TestCallCounter";
    static void describe(TypeBuilder<CallCounter>& type) {
        type.base<Component>().method("count", &CallCounter::count);
    }
    int calls = 0;
    void count() { ++calls; }
};

// A missing one ends the test program with a message rather than a crash somewhere later.
template <class T>
T& must(T* target) {
    if (!target) {
        ADD_FAILURE() << "a scene object or component the test relies on is missing";
        std::abort();
    }
    return *target;
}
template <class T>
T& must(const Ref<T>& ref) {
    return must(ref.get());
}

}  // namespace lk::testing
