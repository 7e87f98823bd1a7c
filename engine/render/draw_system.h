// The drawing step of the frame: cameras, the world's renderers and the UI's overlays, handed
// to whichever back end the app chose; also screenshots through the software back end.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_component.h"
#include "engine/runtime/frame_system.h"

namespace lk {

// Where a screenshot is drawn and written; the app chooses it (the software back end), the
// drawing never makes one itself.
class ScreenshotTarget {
public:
    virtual ~ScreenshotTarget() = default;
    // The back end to draw one screenshot into; null with `error` set when it cannot be made.
    virtual Renderer* open(std::string& error) = 0;
    // Writes what was drawn into it as a PNG of the game view's size.
    virtual RenderResult writePng(const std::string& path) = 0;
};

// Whether a sprite path from scene data stays inside the sprites folder: relative, and without
// any ".." part.
bool isSafeSpritePath(const std::string& sprite);

enum class DrawPass {
    World,    // added to the main camera's list, sorted with the world's renderers
    Overlay,  // a list of its own, drawn over the world in the order the hooks were added
};

class DrawSystem final : public FrameSystem, public WorldService {
public:
    using Hook = std::function<void(DrawContext&)>;

    // `renderer` must outlive the system. Sprite paths resolve under `spritesRoot`.
    DrawSystem(Renderer& renderer, std::filesystem::path spritesRoot);
    ~DrawSystem() override;

    Renderer& renderer() { return renderer_; }
    const std::filesystem::path& spritesRoot() const { return spritesRoot_; }

    FrameSlot slot() const override { return FrameSlot::Drawing; }
    // Advances particle effects, after the every-frame handlers have moved them.
    void afterUpdates(World& world) override;
    void draw(World& world) override {
        if (drawsEveryFrame_) renderTo(world, renderer_);
    }
    // A run whose back end shows nothing (headless) can skip the frame's drawing; a
    // screenshot still draws the frame when asked.
    void setDrawsEveryFrame(bool draws) { drawsEveryFrame_ = draws; }

    // Draws the world's current state as one frame into `target`: clears with the background
    // of the first camera by depth, then the main camera's view of every enabled renderer on
    // an active object, then the overlays.
    void renderTo(World& world, Renderer& target);

    // Where screenshots go; without one, writeScreenshot says so and draws nothing.
    void setScreenshotTarget(std::unique_ptr<ScreenshotTarget> target) {
        screenshots_ = std::move(target);
    }
    // Draws the current state into the screenshot target and writes it as a PNG. False with
    // `error` set when there is no target or the back end or the file cannot be made.
    bool writeScreenshot(World& world, const std::string& path, std::string& error);

    // Hooks for other modules (the UI kit); the id removes the hook again.
    int addHook(DrawPass pass, Hook hook);
    void removeHook(int id);

    // The file for a sprite path, or nothing when the path tries to leave the sprites folder
    // (one error line per object and path, naming both).
    std::optional<std::string> resolveSprite(const std::string& sprite, const SceneObject& owner);
    // Natural size in pixels of a sprite's image; not ok for refused or unreadable files.
    ImageSize naturalSize(const std::string& sprite, const SceneObject& owner);

private:
    struct HookEntry {
        int id;
        DrawPass pass;
        Hook hook;
    };

    Renderer& renderer_;
    std::filesystem::path spritesRoot_;
    bool drawsEveryFrame_ = true;
    std::unique_ptr<ScreenshotTarget> screenshots_;
    std::vector<HookEntry> hooks_;
    int nextHookId_ = 1;
    std::set<std::pair<std::string, std::string>> refused_;
    // Each sprite path's file, or nothing when refused, worked out once: path parsing per
    // sprite per frame cost as much as the rest of collecting it.
    std::unordered_map<std::string, std::optional<std::string>> resolved_;
};

}  // namespace lk
