// One frame of drawing: camera order, collecting renderers, overlays and screenshots.
#include "engine/render/draw_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"

namespace lk {

namespace {

// Draws a frame of the world into a renderer, advances particle effects and turns sprite names
// into file paths. A frame collects the scene's renderers and the World hooks into one list for
// the main camera, then gives each Overlay hook a list of its own. Screenshots take the same path
// with a different renderer as target. Sprite paths are checked once and the answer is remembered,
// refusals included.
const Color kNoCameraBackground{0, 0, 0, 1};

}  // namespace

bool isSafeSpritePath(const std::string& sprite) {
    // A std::string can hold a null byte, but file functions taking C strings stop at it, so the
    // path checked here would differ from the one opened.
    if (sprite.empty() || sprite.find('\0') != std::string::npos) return false;
    std::filesystem::path path(sprite);
    // Joining a folder with an absolute path discards the folder, so such a path would leave the
    // sprites root. The root test also catches Windows forms such as "C:x", which are not
    // absolute.
    if (path.is_absolute() || path.has_root_path()) return false;
    for (const auto& part : path) {
        // Whole parts are compared: "a..b.png" passes, while "a/../b.png" is refused although it
        // would end up inside the folder.
        if (part == "..") return false;
    }
    return true;
}

DrawSystem::DrawSystem(Renderer& renderer, std::filesystem::path spritesRoot)
    : renderer_(renderer), spritesRoot_(std::move(spritesRoot)) {}

DrawSystem::~DrawSystem() = default;

void DrawSystem::afterUpdates(World& world) {
    std::vector<Component*> effects = world.componentsOfType(TypeRegistry::of<ParticleEffect>());
    for (Component* c : effects) {
        auto* effect = static_cast<ParticleEffect*>(c);
        if (!effect->isActiveAndEnabled()) continue;
        // An inactive or disabled effect is not advanced, so it resumes from where it stopped.
        effect->advance(effect->unscaledTime ? world.time().realDelta() : world.time().delta());
    }
}

void DrawSystem::renderTo(World& world, Renderer& target) {
    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::allCameras(world)) {
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    // A stable sort keeps cameras of equal depth in the order allCameras gave them, which settles
    // whose background clears the frame. It need not be the main camera's.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    target.beginFrame(cameras.empty() ? kNoCameraBackground : cameras.front()->backgroundColor);

    // The world is drawn by the main camera alone; other cameras (the UI's) draw through the
    // overlay hooks of the module that owns them.
    Camera* mainCamera = Camera::main(world);
    // Without a main camera the renderers and World hooks are skipped, but the Overlay hooks still
    // run, with a null camera in their context, and the frame is still begun and ended.
    if (mainCamera) {
        DrawList list;
        DrawContext context{world, mainCamera, list, target, this};
        // Renderers in the order they were made, which for a loaded scene is scene order; the
        // draw list breaks ties of sorting order and depth by that order.
        std::vector<Component*> renderers =
            world.componentsOfType(TypeRegistry::of<RendererComponent>());
        for (Component* c : renderers) {
            // The state is tested at each renderer's turn, so one disabled by an earlier `collect`
            // is left out of this frame.
            if (c->destroyed() || !c->enabled() || !c->object().activeInHierarchy()) continue;
            static_cast<RendererComponent*>(c)->collect(context);
        }
        for (HookEntry& entry : hooks_) {
            // World hooks add to the same list after the renderers, so at equal sorting order and
            // depth their items draw on top.
            if (entry.pass == DrawPass::World) entry.hook(context);
        }
        target.submit(list);
    }
    // A hook may remove hooks, so it runs over a copy.
    std::vector<HookEntry> overlays;
    // The copy is taken before the first overlay runs, so hooks added or removed by an overlay
    // change the set only from the next renderTo.
    for (const HookEntry& entry : hooks_) {
        if (entry.pass == DrawPass::Overlay) overlays.push_back(entry);
    }
    for (HookEntry& entry : overlays) {
        // With a list per hook, sorting orders and depths are compared only among that hook's own
        // items.
        DrawList list;
        DrawContext context{world, mainCamera, list, target, this};
        entry.hook(context);
        target.submit(list);
    }
    target.endFrame();
}

bool DrawSystem::writeScreenshot(World& world, const std::string& path, std::string& error) {
    if (!screenshots_) {
        error = "screenshot " + path + ": this run draws no screenshots";
        return false;
    }
    std::string opened;
    Renderer* target = screenshots_->open(opened);
    if (!target) {
        error = "screenshot " + path + ": " + opened;
        return false;
    }
    // The world is drawn as it stands; effects are not advanced here, so a screenshot does not
    // move the particles on.
    renderTo(world, *target);
    RenderResult written = screenshots_->writePng(path);
    if (!written) {
        error = written.error;
        return false;
    }
    return true;
}

int DrawSystem::addHook(DrawPass pass, Hook hook) {
    // Ids count upwards and are not reused after removal, so an old id cannot remove a newer hook.
    int id = nextHookId_++;
    hooks_.push_back({id, pass, std::move(hook)});
    return id;
}

void DrawSystem::removeHook(int id) {
    // The remaining hooks keep their order, which is the order overlays are submitted in. An
    // unknown id changes nothing.
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(),
                                [id](const HookEntry& e) { return e.id == id; }),
                 hooks_.end());
}

std::optional<std::string> DrawSystem::resolveSprite(const std::string& sprite,
                                                     const SceneObject& owner) {
    // A new entry starts as an empty optional and is filled only if the path passes the check.
    // Later calls find the entry and skip the check, so a refused path stays refused.
    auto [known, inserted] = resolved_.try_emplace(sprite);
    if (inserted && isSafeSpritePath(sprite)) known->second = (spritesRoot_ / sprite).string();
    if (known->second) return known->second;
    std::string where = owner.hierarchyPath();
    // `insert` reports true only for a new pair, so each object and sprite logs once however many
    // frames ask. The same bad path on two objects with different hierarchy paths gives two lines.
    if (refused_.insert({where, sprite}).second) {
        log::error("render: sprite '" + sprite + "' of object '" + where +
                   "' is not a path inside the sprites folder; drawing a placeholder");
    }
    return std::nullopt;
}

ImageSize DrawSystem::naturalSize(const std::string& sprite, const SceneObject& owner) {
    std::optional<std::string> file = resolveSprite(sprite, owner);
    // A refused path gives a failed size of 0 by 0 without asking the renderer.
    if (!file) return ImageSize{false, 0, 0, "refused sprite path"};
    return renderer_.imageSize(*file);
}

}  // namespace lk
