// A running engine with scripted input and the UI kit, as the runtime assembly makes it,
// stepped in 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/runtime_assembly.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"

namespace lk::uitest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes the clicks and delegate calls that reach it, as "object.what".
class ClickRecorder : public Component {
public:
    static constexpr const char* kTypeName = "ClickRecorder";
    static void describe(TypeBuilder<ClickRecorder>& type) {
        type.base<Component>()
            .method("OnClick", &ClickRecorder::OnClick)
            .method("Ping", &ClickRecorder::Ping);
    }
    void OnClick() { journal().push_back(object().name() + ".OnClick"); }
    void Ping() { journal().push_back(object().name() + ".Ping"); }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        RuntimeParts parts;
        parts.input = &source;
        parts.physics = false;
        assembleRuntime(engine, std::move(parts));
        World& w = engine.world();
        input = w.service<InputSystem>();
        ui = w.service<UiSystem>();
        root = &w.createObject("UI Root");
        root->addComponent<UiRoot>();
        journal().clear();
    }

    World& world() { return engine.world(); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(1.0 / 60.0);
    }

    // A button under the UI root at `at` (UI units), 100 x 40, with a recorder whose Ping is
    // the button's delegate.
    SceneObject& button(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject(name, parent ? parent : root);
        o.setLocalPosition(at);
        o.addComponent<BoxCollider>();
        UiButton* b = o.addComponent<UiButton>();
        auto* rec = o.addComponent<ClickRecorder>();
        b->onClick.add(ComponentRef(rec), Name("Ping"));
        return o;
    }

    static Vec2 screen(Vec3 ui) { return UiRoot::uiToScreen(ui); }
    void tap(Vec2 at) {
        source.fingerDown(0, at);
        frame();
        source.fingerUp(0, at);
        frame();
    }

    // Declared before the engine, whose input system reads it.
    ScriptedInputSource source;
    Engine engine;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    SceneObject* root = nullptr;
};

}  // namespace lk::uitest
