// The game without a window, for tests: the engine set up as the game runs it, and the helpers
// the tests drive it with.
#include "tests/support/headless_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <utility>

#include "engine/anim/animation_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sdl_offscreen_renderer.h"
#include "engine/runtime/runtime_assembly.h"
#include "engine/scene/scene_library.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_root.h"
#include "game/core/constants.h"
#include "game/setup/install_game.h"

namespace lk::testing {

HeadlessGame::HeadlessGame(HeadlessOptions options)
    : assets_(makeAssetRoot()),
      preferences(PreferencesStore::openInMemory()),
      random(options.seed) {
    World& w = world();
    SystemServices* system = options.system;
    // A caller's own services are used as given and stay the caller's. Otherwise the fixture keeps
    // the ones it makes in ownSystem_, because the parts take a bare pointer.
    if (!system) {
        ownSystem_ = std::make_unique<NullSystemServices>(options.language);
        system = ownSystem_.get();
    }
    RuntimeParts parts;
    parts.input = &source;
    parts.preferences = &preferences;
    parts.system = system;
    parts.random = &random;
    parts.assetDir = assets_;
    parts.ui = options.ui;
    parts.physics = options.physics;
    if (!options.sceneFadeIn) parts.sceneFadeInSeconds = 0;
    // Without a root of their own, animations are read from the test's asset folder.
    if (options.animation) {
        parts.animationRoot = options.animationRoot.empty() ? assets_ : options.animationRoot;
    }
    auto device = std::make_unique<RecordingAudioDevice>();
    // The pointer is taken before the device is moved into the parts, so that playedCount can
    // still read what was played.
    voices_ = device.get();
    parts.audio = std::move(device);
    if (options.drawing) {
        parts.renderer = &renderer;
        parts.spritesRoot = assets_ / "sprites";
        parts.screenshots = makeOffscreenScreenshots();
    }
    assembleRuntime(engine, std::move(parts));
    installGame(w);
    TypeRegistry::add<CallCounter>();
    // Services can be looked up only after the engine has been assembled. Options can leave some
    // parts out, which is why screenOf tests ui before using it.
    input = w.service<InputSystem>();
    ui = w.service<UiSystem>();
    audio = w.service<AudioSystem>();
    draw = w.service<DrawSystem>();
    CoreStatics::of(w).extraManagerIsDesktop = options.desktopPointer;
    if (options.touchCamera) makeCamera();
    // The log starts afresh last, so lines written during setup do not count in a test.
    log_.restart();
}

HeadlessGame::~HeadlessGame() {
    std::error_code ec;
    // The parent is the folder unique to this test, so everything below it goes too. With the
    // error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(assets_.parent_path(), ec);
}

void HeadlessGame::frame(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

void HeadlessGame::wait(double seconds) {
    // Seconds become frames at 60 a second, rounded to the nearest: 0.1 gives 6 and 0.005 gives
    // none.
    frame(static_cast<int>(seconds * 60 + 0.5));
}

SceneObject& HeadlessGame::makeCamera() {
    World& w = world();
    // The batch holds activation back until the touch engine has its camera and its particle
    // effect.
    w.beginActivationBatch();
    SceneObject& cameraObject = w.createObject("Main Camera");
    cameraObject.setWorldPosition({0, 0, -10});
    camera = cameraObject.addComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = 5;
    // Half way to the room, so that the effect is drawn over it.
    SceneObject& effect = w.createObject("FingerEffect", &cameraObject);
    effect.setLocalPosition({0, 0, 5});
    particle = effect.addComponent<ParticleEffect>();
    particle->playOnCreate = false;
    touchEngine = cameraObject.addComponent<TouchEngine>();
    touchEngine->mainCamera = camera;
    touchEngine->particle = particle;
    w.endActivationBatch();
    return cameraObject;
}

Vec2 HeadlessGame::screenOf(Vec3 worldPoint) {
    const Camera* main = Camera::main(world());
    if (!main) {
        // The failure is recorded but does not stop the test, which goes on with the point (0, 0).
        ADD_FAILURE() << "there is no main camera to find screen points with";
        return {};
    }
    return main->worldToScreen(worldPoint).xy();
}

// Looks for the point a player would touch, in order: the centre of the first enabled 2D collider,
// the click area of an object under a UI root, then the object's own position. The collider comes
// first because its centre may lie away from the object's position.
Vec2 HeadlessGame::screenOf(const SceneObject& o) {
    for (const Collider2D* collider : o.getComponents<Collider2D>()) {
        if (!collider->enabled()) continue;
        Vec2 centre = collider->worldCenter();
        // The collider has no depth of its own, so the object's z is used for the projection.
        return screenOf(Vec3(centre.x, centre.y, o.worldPosition().z));
    }
    if (UiRoot::of(o)) {
        std::optional<Vec2> at = ui ? ui->screenPointOf(o) : std::nullopt;
        if (at) return *at;
        ADD_FAILURE() << o.name() << " has no click area on the screen";
        return {};
    }
    return screenOf(o.worldPosition());
}

// Finds an object by the tail of its path. "Door/Handle" matches a Handle directly under a Door,
// however deep that Door lies, and the first match in the world's order wins.
SceneObject& HeadlessGame::named(std::string_view path) {
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        std::size_t slash = path.find('/', start);
        // After the last slash the length is computed from npos, which is larger than what is
        // left, so substr takes the rest of the path.
        names.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    auto matches = [&names](const SceneObject& o) {
        const SceneObject* at = &o;
        // Names are compared from the last one upwards while the object climbs to its parent.
        // Running out of parents before names is no match.
        for (std::size_t i = names.size(); i-- > 0; at = at->parent()) {
            if (!at || at->name() != names[i]) return false;
        }
        return true;
    };
    SceneObject* found = nullptr;
    world().forEachObject(true, [&](SceneObject& o) {
        if (!found && matches(o)) found = &o;
    });
    if (!found) ADD_FAILURE() << "the running scene has no object " << path;
    return must(found);
}

// The finger stays down after the frame, so moveTo and release can carry the gesture on, also with
// several fingers at once.
void HeadlessGame::press(Vec2 screenPoint, int finger) {
    source.fingerDown(finger, screenPoint);
    frame();
}

void HeadlessGame::moveTo(Vec2 screenPoint, int finger) {
    source.fingerMove(finger, screenPoint);
    frame();
}

void HeadlessGame::release(int finger) {
    source.fingerUp(finger);
    frame();
}

// Down and up fall in separate frames, so the game sees the finger held for one frame before it
// lifts.
void HeadlessGame::tap(Vec2 screenPoint) {
    source.fingerDown(0, screenPoint);
    frame();
    source.fingerUp(0, screenPoint);
    frame();
}

void HeadlessGame::tap(const SceneObject& o) {
    tap(screenOf(o));
}

void HeadlessGame::click(const SceneObject& o) {
    tap(o);
    // One frame more than a tap, for what a button sets off only after the release.
    frame();
}

void HeadlessGame::drag(Vec2 from, Vec2 to, int steps) {
    source.fingerDown(0, from);
    frame();
    // With four steps the finger stands at 0.25, 0.5, 0.75 and 1 of the way, so it reaches the end
    // point before it lifts. The drag takes steps + 2 frames. With no steps it makes no moves and
    // lifts at the end point.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        source.fingerMove(0, from + (to - from) * t);
        frame();
    }
    source.fingerUp(0, to);
    frame();
}

void HeadlessGame::pressBack() {
    source.keyDown(Key::Back);
    frame();
    // No frame follows, so the release waits in the source until the test runs its next one.
    source.keyUp(Key::Back);
}

SceneObject& HeadlessGame::object(const std::string& name, Vec3 at, SceneObject* parent) {
    SceneObject& o = world().createObject(name, parent);
    o.setLocalPosition(at);
    return o;
}

SceneObject& HeadlessGame::touchable(const std::string& name, Vec3 at, Vec2 size,
                                     SceneObject* parent) {
    SceneObject& o = object(name, at, parent);
    o.addComponent<BoxCollider2D>()->setSize(size);
    return o;
}

AudioSource& HeadlessGame::sound(SceneObject& o, const std::string& clip) {
    AudioSource* s = o.addComponent<AudioSource>();
    s->clip = clip;
    return *s;
}

SceneObject& HeadlessGame::uiRoot() {
    // An existing root is found by its name and reused, so repeated calls do not add a second one.
    if (SceneObject* existing = world().findByName("UI Root")) return *existing;
    SceneObject& root = world().createObject("UI Root");
    root.addComponent<UiRoot>();
    return root;
}

SceneObject& HeadlessGame::button(const std::string& name, Vec3 at, SceneObject* parent,
                                  Vec3 size) {
    SceneObject& o = object(name, at, parent ? parent : &uiRoot());
    o.addComponent<BoxCollider>()->setSize(size);
    o.addComponent<UiButton>();
    return o;
}

CallCounter& HeadlessGame::counterFor(EventList& events) {
    auto* counter = world().createObject("Counter").addComponent<CallCounter>();
    events.add(ComponentRef(counter), Name("count"));
    return *counter;
}

void HeadlessGame::writeAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path path = assets_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the text byte for byte, without line ending changes on Windows.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) ADD_FAILURE() << "could not write " << path.string();
}

void HeadlessGame::writeScene(const std::string& name, const std::string& objectsJson) {
    // The caller gives the objects without the brackets around them, separated by commas; an empty
    // string makes a scene with no objects.
    writeAsset("scenes/" + name + ".json", R"({"objects": [)" + objectsJson + "]}");
}

void HeadlessGame::writeResource(const std::string& path, const std::string& text) {
    writeAsset("resources/" + path + ".json", text);
}

std::vector<SceneObject*> HeadlessGame::buildScene(std::string_view sceneJson) {
    SceneService* scenes = world().service<SceneService>();
    // Prepared objects that the inline text names are looked up in the running scene library.
    PreparedLookup lookup = [scenes](std::string_view name, std::string* error) {
        return scenes->library().preparePrepared(name, error);
    };
    std::string error;
    std::optional<PreparedScene> scene =
        readSceneFile(sceneJson, SceneFileKind::Scene, "inline", "inline.json", lookup, &error);
    if (!scene) {
        ADD_FAILURE() << "the inline scene does not read: " << error;
        return {};
    }
    // The objects are built straight into the running world, without the load request that
    // openScene makes.
    return SceneLibrary::build(world(), *scene);
}

bool HeadlessGame::loadScene(const std::string& name, const std::string& objectsJson) {
    writeScene(name, objectsJson);
    return openScene(name);
}

bool HeadlessGame::openScene(const std::string& name) {
    SceneService* scenes = world().service<SceneService>();
    // Without this, a scene file rewritten under the same name could be served from the cache with
    // its old content.
    scenes->library().clearCache();
    if (!scenes->library().requestLoad(world(), name)) {
        ADD_FAILURE() << "scene " << name << " does not load:\n" << loggedLines();
        return false;
    }
    // The request only asks for the scene; the change is expected within this frame, and the name
    // check below confirms it.
    frame();
    if (world().sceneName() != name) {
        ADD_FAILURE() << "the world shows " << world().sceneName() << ", not " << name;
        return false;
    }
    return true;
}

void HeadlessGame::copyAssets(const std::filesystem::path& root, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(assets_ / folder, ec);
    // Files already in the test's folder are overwritten, so assets a test writes itself must come
    // after the copy.
    std::filesystem::copy(root / folder, assets_ / folder,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          ec);
    if (ec) ADD_FAILURE() << "could not copy " << (root / folder).string() << ": " << ec.message();
}

void HeadlessGame::useAssetFolder(const std::filesystem::path& root) {
    engine.add(std::make_unique<SceneService>(root));
    // Animation controllers come from the same folder.
    if (AnimationSystem* animation = world().service<AnimationSystem>()) {
        animation->library() = AnimationLibrary(root.string());
    }
}

void HeadlessGame::setLanguage(const std::string& code, bool fromCommandLine) {
    auto system = std::make_unique<NullSystemServices>(code, fromCommandLine);
    engine.add(std::make_unique<Platform>(preferences, *system, random));
    // Assigning here frees the services made earlier, so it comes last, once the new Platform is
    // in place.
    ownSystem_ = std::move(system);
}

int HeadlessGame::playedCount(const std::string& clip) const {
    return static_cast<int>(std::count(voices_->played.begin(), voices_->played.end(), clip));
}

std::filesystem::path HeadlessGame::makeAssetRoot() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // There is no current test when the fixture is built outside a test body, so a fixed name
    // stands in.
    std::string unique =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("headless");
    for (char& c : unique) {
        // Parameterised tests have slashes in their names, which would make nested folders, and
        // removing the parent would then leave the outer ones behind.
        if (c == '/') c = '_';
    }
    // Several builds run the same tests at once, so the name alone does not make it unique.
    unique += "-" + std::to_string(std::random_device{}());
    // The path is only put together here; folders appear when something is written. The extra
    // "assets" level gives the destructor a parent that belongs to this test alone.
    return std::filesystem::temp_directory_path() / ("latchkey-" + unique) / "assets";
}

}  // namespace lk::testing
