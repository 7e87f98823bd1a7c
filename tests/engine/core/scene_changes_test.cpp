// Scene changes: the last request of a frame wins, kept objects survive, handles expire.
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"

namespace lk::testing {
namespace {

// Requests scene changes and checks what the next frame() unloads, builds and announces. A change
// is applied as the last step of a frame, after updates, delayed calls and destruction. The
// fixture's sceneWith makes builders that count their runs and create one object with a Recorder,
// so the journal shows the old scene's end and the new one's beginning.
class SceneChanges : public WorldTest {
protected:
    SceneChanges() { journal().clear(); }
    std::function<void(World&)> sceneWith(std::string objectName) {
        // The name is copied because the builder runs after sceneWith has returned; builds is
        // reached through this, so the fixture must outlive the request.
        return [this, objectName](World& w) {
            ++builds[objectName];
            w.createObject(objectName).addComponent<Recorder>();
        };
    }
    std::map<std::string, int> builds;
};

TEST_F(SceneChanges, LastRequestOfTheFrameWinsAndTheFirstNeverStarts) {
    world.requestSceneChange("First", sceneWith("FirstRoot"));
    world.requestSceneChange("Second", sceneWith("SecondRoot"));
    EXPECT_EQ(world.sceneName(), "");  // Nothing changes during the frame.
    frame();
    EXPECT_EQ(world.sceneName(), "Second");
    EXPECT_EQ(builds["FirstRoot"], 0);
    EXPECT_EQ(builds["SecondRoot"], 1);
    EXPECT_NE(world.findByName("SecondRoot"), nullptr);
}

TEST_F(SceneChanges, UnloadDestroysAllButKeptObjectsAndTheirHandles) {
    world.requestSceneChange("One", sceneWith("Room"));
    frame();
    SceneObject& manager = world.createObject("Manager");
    auto* kept = manager.addComponent<Listener>();
    world.keepAcrossLoads(manager);
    // Due in 0.2 s, or 12 frames, which lies beyond the scene change below; the call has to
    // survive it.
    kept->invoke("Ping", 0.2);
    ObjectRef room(world.findByName("Room"));
    Ref<Recorder> roomRecorder(room->getComponent<Recorder>());

    journal().clear();
    world.requestSceneChange("Two", sceneWith("Hall"));
    frame();
    EXPECT_FALSE(room);
    EXPECT_FALSE(roomRecorder);
    EXPECT_EQ(world.findByName("Manager"), &manager);
    // Room was built at the end of the previous frame, so it starts and updates once before it is
    // unloaded. Hall is built at the end of this frame and therefore has no start yet.
    EXPECT_EQ(journal(), (Journal{"Room.start", "Room.update", "Room.onDisable", "Room.onDestroy",
                                  "Hall.onCreate", "Hall.onEnable"}));
    frames(15);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Manager.Ping"), 1);
}

TEST_F(SceneChanges, SceneLoadedNotificationComesAfterOnCreate) {
    world.addSceneLoadedListener([] { journal().push_back("loaded"); });
    world.requestSceneChange("One", sceneWith("Room"));
    frame();
    // The listener runs within the same frame as the build, before the new scene's first start.
    EXPECT_EQ(journal(), (Journal{"Room.onCreate", "Room.onEnable", "loaded"}));
    frame();
    EXPECT_EQ(journal().back(), "Room.update");
}

}  // namespace
}  // namespace lk::testing
