// The frame's outline as it runs: every step in its place, each system in its slot, physics
// steps as many as game time calls for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/runtime/engine.h"

namespace lk {
namespace {

std::vector<std::string>& trace() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes each hook of the frame it takes part in, as "<name>.<hook>".
class TracingSystem final : public FrameSystem {
public:
    TracingSystem(std::string name, FrameSlot slot) : name_(std::move(name)), slot_(slot) {}
    FrameSlot slot() const override { return slot_; }
    void runPostedWork(World&) override { note("postedWork"); }
    void readInput(World&) override { note("readInput"); }
    void beginPhysicsStep(World&) override { note("beginPhysicsStep"); }
    void physicsStep(World&) override { note("physicsStep"); }
    void endPhysicsStep(World&) override { note("endPhysicsStep"); }
    void deliverClicks(World&) override { note("clicks"); }
    void afterUpdates(World&) override { note("afterUpdates"); }
    void animate(World&) override { note("animate"); }
    void runTweens(World&) override { note("tweens"); }
    void draw(World&) override { note("draw"); }

private:
    void note(const char* hook) { trace().push_back(name_ + "." + hook); }
    std::string name_;
    FrameSlot slot_;
};

// The room's side: its handlers, a delayed call and a routine it schedules on its first frame,
// a component it destroys on the third and a scene change it asks for on the fourth.
class TracingComponent final : public Component {
public:
    static constexpr const char* kTypeName = "TracingComponent";
    static void describe(TypeBuilder<TracingComponent>& type) {
        type.base<Component>().method("delayed", &TracingComponent::delayed);
    }
    void delayed() { trace().push_back("delayedCall"); }
    Component* doomed = nullptr;

protected:
    void start() override {
        trace().push_back("start");
        startRoutine(everyFrame());
    }
    void fixedUpdate() override { trace().push_back("fixedUpdate"); }
    void update() override {
        trace().push_back("update");
        long long frame = world().time().frameCount();
        if (frame == 1) invoke(Name("delayed"), 0.0);
        if (frame == 3 && doomed) world().destroy(*doomed);
        if (frame == 4) {
            world().requestSceneChange("Next", [](World&) { trace().push_back("sceneBuild"); });
        }
    }

private:
    Routine everyFrame() {
        for (;;) {
            co_await nextFrame();
            trace().push_back("routine");
        }
    }
};

class Doomed final : public Component {
public:
    static constexpr const char* kTypeName = "FrameOrderDoomed";
    static void describe(TypeBuilder<Doomed>& type) { type.base<Component>(); }

protected:
    void onDestroy() override { trace().push_back("destroyed"); }
};

TEST(FrameOrder, EveryStepRunsInItsPlaceWithPhysicsStepsAsGameTimeCallsFor) {
    TypeRegistry::add<TracingComponent>();
    TypeRegistry::add<Doomed>();
    Engine engine;
    World& world = engine.world();
    world.makeCurrent();
    // Added in the reverse of their slots: the slots decide, not the order of adding.
    engine.add(std::make_unique<TracingSystem>("probe", FrameSlot::Probe));
    engine.add(std::make_unique<TracingSystem>("input", FrameSlot::Input));
    SceneObject& room = world.createObject("Room");
    world.keepAcrossLoads(room);
    auto* tracer = room.addComponent<TracingComponent>();
    tracer->doomed = world.createObject("Doomed").addComponent<Doomed>();
    world.addSceneLoadedListener([] { trace().push_back("sceneLoaded"); });
    trace().clear();

    // Physics runs in steps of 0.02 s: none in the first frame, three in the second (0.067 s
    // in all), none in the third and two in the fourth (0.101 s).
    const double frameTimes[] = {1.0 / 60.0, 0.05, 0.001, 1.0 / 30.0};
    std::vector<std::vector<std::string>> frames;
    for (double t : frameTimes) {
        engine.frame(t);
        frames.push_back(trace());
        trace().clear();
    }

    const std::vector<std::string> physicsStep = {
        "input.beginPhysicsStep", "probe.beginPhysicsStep", "fixedUpdate",
        "input.physicsStep",      "probe.physicsStep",      "input.endPhysicsStep",
        "probe.endPhysicsStep"};
    auto expected = [&](std::vector<std::string> head, int steps, std::vector<std::string> tail) {
        std::vector<std::string> all = {"input.postedWork", "probe.postedWork", "input.readInput",
                                        "probe.readInput"};
        all.insert(all.end(), head.begin(), head.end());
        for (int i = 0; i < steps; ++i)
            all.insert(all.end(), physicsStep.begin(), physicsStep.end());
        all.insert(all.end(), {"input.clicks", "probe.clicks", "update", "input.afterUpdates",
                               "probe.afterUpdates"});
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const std::vector<std::string> animateToDraw = {"input.animate", "probe.animate",
                                                    "input.tweens", "probe.tweens"};
    auto then = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> draw = {"input.draw", "probe.draw"};

    EXPECT_EQ(frames[0], expected({"start"}, 0, then(then({"delayedCall"}, animateToDraw), draw)));
    EXPECT_EQ(frames[1], expected({}, 3, then(then({"routine"}, animateToDraw), draw)));
    EXPECT_EQ(frames[2],
              expected({}, 0, then(then(then({"routine"}, animateToDraw), {"destroyed"}), draw)));
    EXPECT_EQ(frames[3],
              expected({}, 2,
                       then(then(then({"routine"}, animateToDraw), {"sceneBuild", "sceneLoaded"}),
                            draw)));
}

}  // namespace
}  // namespace lk
