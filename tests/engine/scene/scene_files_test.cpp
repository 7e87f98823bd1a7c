// A scene using every value kind, references, delegates and a prepared object with
// overrides builds into the objects, fields and references the file describes.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_fixture.h"

namespace lk::testing {
namespace {

// Writes scene and prepared-object files, loads them into a world and compares the result with
// what the JSON says. The main test places kExit inside kRoom, so one load goes through value
// conversion, reference lookup, overrides and delegate calls. Probe adds a journal line on
// creation, which shows the order of the handlers and that their references were set by then. The
// other tests copy a prepared object into a running world without a scene load, and set fields
// through a nested "fields" block.
const char* kExit = R"({
  "name": "Exit",
  "components": [{"type": "Lamp"}, {"type": "Sound", "volume": 0.5}, {"type": "Sound", "volume": 0.25}],
  "children": [
    {"name": "Arrow", "active": false,
     "components": [{"type": "Probe", "target": "Exit", "lamp": "/Exit", "label": "arrow"}]}
  ]
})";

// References appear here in several forms: a path ("Room/Drawer"), a bare name of a nested object
// ("Drawer"), a path with a leading slash ("/Room"), a component by type ("Drawer:Lamp", met by a
// BrightLamp) and one of several by index ("Panel:Sound[1]"). Override keys follow the same
// pattern, with nothing before the colon for the root of the instance.
const char* kRoom = R"({
  // Comments are allowed.
  "objects": [
    {"name": "Room", "tag": "DraggableContent", "layer": 3, "position": [1, 2],
     "rotation": 90, "scale": [2, 2, 1],
     "children": [
       {"name": "Drawer", "components": [{"type": "BrightLamp"}]},
       {"name": "Panel", "active": false,
        "components": [{"type": "Sound", "enabled": false}, {"type": "Sound", "volume": 0.3}]}
     ]},
    {"name": "Probe", "components": [{"type": "Probe", "flag": true, "count": -3, "ratio": 2,
       "label": "Привет", "mode": "Blink", "size": [1.5, 2], "offset": [1, 2],
       "color": "#ff000080", "tint": [1, 2, 3, 4], "target": "Room/Drawer", "lamp": "Drawer",
       "onTap": [{"target": "Drawer:Lamp", "method": "switchOn"},
                 {"target": "Drawer", "method": "setLevel", "arg": 4},
                 {"target": "Drawer", "method": "setBrightness", "arg": 2},
                 {"target": "Drawer", "method": "setLabel", "arg": "on"},
                 {"target": "Drawer", "method": "follow", "arg": {"object": "/Room"}}],
       "points": [[0, 1], [2, 3]],
       "sounds": ["Panel:Sound[1]", "Panel", null]}]},
    {"prepared": "Exit", "name": "Door", "position": [0, -1, 0],
     "overrides": {":Sound[1]": {"volume": 0.75},
                   "Arrow": {"active": true, "children": [{"name": "Tip"}]},
                   "Arrow:Probe": {"target": "Room"}},
     "components": [{"type": "Probe", "lamp": "Door"}]}
  ]
})";

TEST_F(SceneTest, GoodSceneBuildsEveryFieldKindReferenceDelegateAndOverride) {
    // Both files must be on disk before the request, because requestLoad checks the scene during
    // the call and its result depends on what it finds.
    write("prepared/Exit.json", kExit);
    write("scenes/Room.json", kRoom);
    // The streamed log line is read only if the request fails, and then gives the loader's reason
    // in the test output.
    ASSERT_TRUE(library.requestLoad(world, "Room")) << log::lines().back().text;
    frame();
    ASSERT_EQ(log::errorCount(), 0u);
    EXPECT_EQ(world.sceneName(), "Room");
    ASSERT_EQ(world.sceneRoots().size(), 3u);

    SceneObject& room = *world.sceneRoots()[0];
    EXPECT_EQ(room.tag(), "DraggableContent");
    EXPECT_EQ(room.layer(), 3);
    // Two numbers are enough for a position; z becomes 0. The single number given as "rotation"
    // turns about z.
    EXPECT_EQ(room.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_NEAR(room.localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(room.localScale(), (Vec3{2, 2, 1}));
    SceneObject* drawer = room.findChild("Drawer");
    SceneObject* panel = room.findChild("Panel");
    ASSERT_TRUE(drawer && panel);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(panel->getComponents<Sound>()[0]->enabled());

    Probe& p = *world.sceneRoots()[1]->getComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -3);
    // Written as the integer 2 in the file: a float field takes whole numbers, while an int field
    // refuses 1.5.
    EXPECT_EQ(p.ratio, 2.0f);
    EXPECT_EQ(p.label, "Привет");
    EXPECT_EQ(p.mode, Probe::Mode::Blink);
    EXPECT_EQ(p.size, (Vec2{1.5f, 2}));
    EXPECT_EQ(p.offset, (Vec3{1, 2, 0}));
    // "#ff000080" is read as pairs of hex digits: ff is 255 / 255 = 1, and the alpha 80 is 128 /
    // 255, about 0.5.
    EXPECT_EQ(p.color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p.tint, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(p.target.get(), drawer);
    // The field takes a Lamp and the drawer holds a BrightLamp, so a derived type has to be
    // accepted.
    EXPECT_EQ(p.lamp.get(), drawer->getComponent<BrightLamp>());
    EXPECT_EQ(p.points, (std::vector<Vec2>{{0, 1}, {2, 3}}));
    ASSERT_EQ(p.sounds.size(), 3u);
    // The index counts from 0, so [1] is the second Sound. "Panel" without a type gives the first
    // one, and null keeps its place in the list but stays unassigned.
    EXPECT_EQ(p.sounds[0].get(), panel->getComponents<Sound>()[1]);
    EXPECT_EQ(p.sounds[1].get(), panel->getComponents<Sound>()[0]);
    EXPECT_FALSE(p.sounds[2].assigned());

    // Runs the five calls in one go. Each passes a different kind of argument (none, int, float,
    // text, object), and the lamp's fields below show that each arrived.
    p.onTap.invoke();
    const Lamp& lamp = *drawer->getComponent<Lamp>();
    EXPECT_TRUE(lamp.lit);
    EXPECT_EQ(lamp.level, 4);
    EXPECT_EQ(lamp.brightness, 2.0f);
    EXPECT_EQ(lamp.label, "on");
    EXPECT_EQ(lamp.followed.get(), &room);

    // The instance: renamed root, overrides on a repeated component and a child, added
    // child and component; references inside the prepared object point into this copy.
    SceneObject& door = *world.sceneRoots()[2];
    EXPECT_EQ(door.name(), "Door");
    EXPECT_EQ(door.localPosition(), (Vec3{0, -1, 0}));
    // Only ":Sound[1]" is overridden, from 0.25 to 0.75, so the first Sound must keep the 0.5 of
    // the prepared file.
    EXPECT_EQ(door.getComponents<Sound>()[0]->volume, 0.5f);
    EXPECT_EQ(door.getComponents<Sound>()[1]->volume, 0.75f);
    EXPECT_EQ(door.getComponent<Probe>()->lamp.get(), door.getComponent<Lamp>());
    SceneObject* arrow = door.findChild("Arrow");
    ASSERT_TRUE(arrow && arrow->findChild("Tip"));
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->getComponent<Probe>()->label, "arrow");
    // The override's "Room" is looked up in the scene, outside the prepared object, and replaces
    // the target "Exit".
    EXPECT_EQ(arrow->getComponent<Probe>()->target.get(), &room);
    // The prepared file says "/Exit", yet the root of this copy is now called "Door"; the
    // reference must still reach it.
    EXPECT_EQ(arrow->getComponent<Probe>()->lamp.get(), door.getComponent<Lamp>());

    // On-creation handlers ran in scene order with their references already set.
    EXPECT_EQ(journal(), (Journal{"Probe.onCreate target=Drawer lamp=Drawer",
                                  "Door.onCreate target=none lamp=Door",
                                  "Arrow.onCreate target=Room lamp=Door"}));
}

TEST_F(SceneTest, PreparedObjectFromResourcesIsCopiedIntoTheRunningScene) {
    // The Probe comes before the Lamp it refers to, so references can be resolved only once all
    // the components exist.
    write("resources/AudioManager.json",
          R"({"name": "AudioManager", "components": [{"type": "Probe", "lamp": "AudioManager"},
              {"type": "Lamp"}]})");
    SceneObject& holder = world.createObject("Holder");
    SceneObject* first = library.instantiatePrepared(world, "AudioManager", &holder);
    SceneObject* second = library.instantiatePrepared(world, "AudioManager");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent(), &holder);
    EXPECT_EQ(second->parent(), nullptr);
    // Each copy refers to its own lamp, and its on-creation handler has already run.
    EXPECT_EQ(second->getComponent<Probe>()->lamp.get(), second->getComponent<Lamp>());
    EXPECT_EQ(journal(), (Journal{"AudioManager.onCreate target=none lamp=AudioManager",
                                  "AudioManager.onCreate target=none lamp=AudioManager"}));

    // An unknown name gives null and a logged error, and the test goes on in the same world.
    EXPECT_EQ(library.instantiatePrepared(world, "BgAudio"), nullptr);
    EXPECT_TRUE(log::contains("no prepared object \"BgAudio\""));
}

TEST_F(SceneTest, FieldsBlockSetsFieldsWhateverTheirNames) {
    // Sets two fields inside the block and "flag" beside it, to show that both places work on one
    // component.
    write("scenes/Fields.json", R"({"objects": [{"name": "P", "components": [
        {"type": "Probe", "fields": {"count": 3, "label": "x"}, "flag": true}]}]})");
    write("scenes/BadFields.json", R"({"objects": [{"name": "P", "components": [
        {"type": "Probe", "fields": {"cont": 3}}]}]})");
    ASSERT_TRUE(library.requestLoad(world, "Fields"));
    // Applies the pending load directly, without running a whole frame.
    world.applySceneChange();
    Probe* probe = world.findFirst<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->label, "x");
    EXPECT_TRUE(probe->flag);
    EXPECT_FALSE(library.requestLoad(world, "BadFields"));
    // The path includes "fields", so the error points at the key where it stands in the file.
    EXPECT_TRUE(log::contains("/objects/0/components/0/fields/cont: unknown field \"cont\""));
}

}  // namespace
}  // namespace lk::testing
