// A named message to a scene object against a direct virtual call of the same work.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

// Compares the cost of reaching the same small addition by a virtual call and by a named message,
// and also times a message name that Counter does not register. Each benchmark builds its own
// Fixture before its loop, so set-up is not timed.
class Counter : public lk::Component {
public:
    static constexpr const char* kTypeName = "BenchCounter";
    static void describe(lk::TypeBuilder<Counter>& type) {
        type.base<lk::Component>().method("OnTouchDown", &Counter::OnTouchDown);
    }
    virtual void touched(lk::Vec2 p) { sum += p.x; }
    void OnTouchDown(lk::Vec2 p) { touched(p); }
    float sum = 0;
};

// Three components, one of which answers, as on a typical touchable object.
struct Fixture {
    lk::World world;
    // Must stay declared after `world`: members are initialised in declaration order, and this one
    // is created from it.
    lk::SceneObject& object = world.createObject("Lever");
    Counter* counter;
    Fixture() {
        object.addComponent<lk::Component>();
        counter = object.addComponent<Counter>();
        object.addComponent<lk::Component>();
    }
};

void virtualCall(benchmark::State& state) {
    Fixture f;
    // The volatile pointer is read again on every pass, which keeps the compiler from proving the
    // object's type and turning the virtual call into a direct one.
    Counter* volatile target = f.counter;
    for (auto _ : state) {
        target->touched({1, 2});
        benchmark::DoNotOptimize(f.counter->sum);
    }
}
BENCHMARK(virtualCall);

void namedMessage(benchmark::State& state) {
    Fixture f;
    const lk::Name message("OnTouchDown");
    for (auto _ : state) {
        f.object.callNamed(message, lk::Vec2{1, 2});
        benchmark::DoNotOptimize(f.counter->sum);
    }
}
BENCHMARK(namedMessage);

void namedMessageNoReceiver(benchmark::State& state) {
    Fixture f;
    const lk::Name message("OnTouchDrag");
    for (auto _ : state) f.object.callNamed(message, lk::Vec2{1, 2});
}
BENCHMARK(namedMessageNoReceiver);

}  // namespace

BENCHMARK_MAIN();
