// Small components for the scene-file tests: one with a field of every kind, and a lamp whose
// operations delegates call.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/world_fixture.h"

namespace lk::testing {

// Gives the scene tests components to name in their JSON and to inspect after a load. Each type
// lists its fields and methods in describe(), and the loader finds them by those names. Probe
// holds the fields that scenes fill in, the lamps receive the calls its event list makes, and the
// Sounds serve as repeated components that references pick by index. A type has to be registered
// by the function at the end before a scene can use it.
class Lamp : public Component {
public:
    static constexpr const char* kTypeName = "Lamp";
    static void describe(TypeBuilder<Lamp>& type) {
        // Of the lamp's own state only `lit` is listed as a field; the rest is reached through the
        // methods, so a changed value shows that a delegate call arrived.
        type.base<Component>()
            .field("lit", &Lamp::lit)
            .method("switchOn", &Lamp::switchOn)
            .method("setLevel", &Lamp::setLevel)
            .method("setBrightness", &Lamp::setBrightness)
            .method("setLabel", &Lamp::setLabel)
            .method("follow", &Lamp::follow);
    }
    bool lit = false;
    int level = 0;
    float brightness = 0;
    std::string label;
    ObjectRef followed;

    void switchOn() { lit = true; }
    void setLevel(int n) { level = n; }
    void setBrightness(float b) { brightness = b; }
    void setLabel(const std::string& s) { label = s; }
    void follow(SceneObject* o) { followed = o; }
};

class BrightLamp : public Lamp {
public:
    static constexpr const char* kTypeName = "BrightLamp";
    // Adds nothing of its own: fields and methods come from Lamp through base<Lamp>(), which lets
    // a delegate call "setLevel" on a BrightLamp.
    static void describe(TypeBuilder<BrightLamp>& type) { type.base<Lamp>(); }
};

class Sound : public Component {
public:
    static constexpr const char* kTypeName = "Sound";
    static void describe(TypeBuilder<Sound>& type) {
        // The cap counts the whole scene, including placed prepared objects, not a single object.
        type.base<Component>().field("volume", &Sound::volume).maxPerScene(4);
    }
    float volume = 1;
};

class Probe : public Component {
public:
    static constexpr const char* kTypeName = "Probe";
    // The gap before Blink matters: 3 lies between known values but is none of them, so a plain
    // range check would let it through.
    enum class Mode : int { Off, On, Blink = 7 };
    static void describe(TypeBuilder<Probe>& type) {
        // A limit applies to the field named just before it, so keep each pair together when
        // adding fields. On `points`, within() bounds each coordinate and lengthWithin() the
        // number of items; on `label` the length is in bytes, so a Cyrillic letter counts as two.
        type.base<Component>()
            .field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("ratio", &Probe::ratio)
            .field("label", &Probe::label)
            .lengthWithin(0, 16)
            .field("mode", &Probe::mode,
                   {{"Off", Mode::Off}, {"On", Mode::On}, {"Blink", Mode::Blink}})
            .field("size", &Probe::size)
            .within(0.0f, 100.0f)
            .field("offset", &Probe::offset)
            .field("color", &Probe::color)
            .field("tint", &Probe::tint)
            .field("target", &Probe::target)
            .field("lamp", &Probe::lamp)
            .field("onTap", &Probe::onTap)
            .field("points", &Probe::points)
            .within(-100.0f, 100.0f)
            .lengthWithin(0, 4)
            .field("sounds", &Probe::sounds);
    }
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    Mode mode = Mode::Off;
    Vec2 size;
    Vec3 offset;
    Color color;
    Color32 tint;
    ObjectRef target;
    Ref<Lamp> lamp;
    EventList onTap;
    std::vector<Vec2> points;
    std::vector<Ref<Sound>> sounds;

protected:
    // What the object knew on creation: its references must already be set.
    void onCreate() override {
        const SceneObject* t = target.get();
        const Lamp* l = lamp.get();
        // A lamp is shown by the name of the object that holds it, as in "lamp=Drawer"; an empty
        // reference gives "none".
        const SceneObject* lampObject = l ? &l->object() : nullptr;
        journal().push_back(object().name() + ".onCreate target=" + (t ? t->name() : "none") +
                            " lamp=" + (lampObject ? lampObject->name() : "none"));
    }
};

// A component whose references every scene must set; `spare` may stay empty.
class Switchboard : public Component {
public:
    static constexpr const char* kTypeName = "Switchboard";
    static void describe(TypeBuilder<Switchboard>& type) {
        // Each require() belongs to the field before it, so `spare`, which has none after it, is
        // the one that may stay empty.
        type.base<Component>()
            .field("lever", &Switchboard::lever)
            .require()
            .field("lamp", &Switchboard::lamp)
            .require()
            .field("panel", &Switchboard::panel)
            .require<Sound>()
            .field("bulbs", &Switchboard::bulbs)
            .require()
            .field("spare", &Switchboard::spare);
    }
    ObjectRef lever;
    Ref<Lamp> lamp;
    ObjectRef panel;
    std::vector<Ref<Lamp>> bulbs;
    ObjectRef spare;
};

// Called by the constructor of SceneTest, so it runs again for each test in the same process. A
// new component must be added here, or scenes that use it fail with "unknown component type".
inline void registerSceneTestComponents() {
    TypeRegistry::add<Lamp>();
    TypeRegistry::add<BrightLamp>();
    TypeRegistry::add<Sound>();
    TypeRegistry::add<Probe>();
    TypeRegistry::add<Switchboard>();
}

}  // namespace lk::testing
