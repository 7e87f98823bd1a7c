// Scene files and prepared objects by name, text resources by path, and scene loads.
#include "engine/scene/scene_library.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_reader.h"

namespace lk {

namespace {

// Finds scene and prepared-object files by name, reads them into shared descriptions and builds
// those in a world. prepare and preparePrepared both go through prepareFile, which checks the
// cache and the name, reads the file and hands its text to readSceneFile. That reader may call
// back through a lookup for the prepared objects a file places, so prepareFile can run inside
// itself; inProgress_ holds the keys of the files being read and stops loops and excessive depth.
// Results and failures stay in cache_ until clearCache. Text resources are read afresh on each
// call.
enum class ReadStatus { Ok, Missing, TooLarge };

ReadStatus readFile(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    // With the error_code overloads a failed query comes back as a status and does not throw. A
    // directory counts as missing.
    if (!std::filesystem::is_regular_file(path, ec)) return ReadStatus::Missing;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return ReadStatus::Missing;
    // Checked before anything is read; a file of exactly kMaxJsonFileBytes is still accepted.
    if (size > kMaxJsonFileBytes) return ReadStatus::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadStatus::Missing;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return ReadStatus::Ok;
}

}  // namespace

SceneLibrary::SceneLibrary(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
    std::filesystem::path shown = root_.filename();
    // A root written as "game/assets/" has an empty filename, so the name comes from its parent
    // path: "assets".
    if (shown.empty()) shown = root_.parent_path().filename();
    shownRoot_ = shown.string();
}

std::shared_ptr<const PreparedScene> SceneLibrary::prepare(std::string_view sceneName,
                                                           std::string* error) {
    return prepareFile("scenes/" + std::string(sceneName), sceneName, false, error);
}

std::shared_ptr<const PreparedScene> SceneLibrary::preparePrepared(std::string_view name,
                                                                   std::string* error) {
    return prepareFile("prepared/" + std::string(name), name, true, error);
}

std::shared_ptr<const PreparedScene> SceneLibrary::prepareFile(const std::string& key,
                                                               std::string_view name, bool prepared,
                                                               std::string* error) {
    std::string ignored;
    // Gives the code below a string to write to even when the caller passed none.
    if (!error) error = &ignored;
    error->clear();
    // Failures are cached as well: asking again returns the same error without reading the file.
    // The folder in the key keeps a scene and a prepared object of the same name apart.
    if (auto found = cache_.find(key); found != cache_.end()) {
        *error = found->second.error;
        return found->second.scene;
    }
    const std::string what = prepared ? "prepared object" : "scene";
    // The name becomes part of a path, so it is checked before any file is touched. A refused name
    // is not cached.
    if (!isSafeAssetName(name)) {
        *error = "bad " + what + " name \"" + printable(std::string(name)) + "\"";
        return nullptr;
    }

    // A prepared object may also be packaged as a resource of the same name.
    std::string relative = key + ".json";
    std::string text;
    ReadStatus status = readFile(root_ / relative, text);
    if (prepared && status == ReadStatus::Missing) {
        std::string resource = "resources/" + std::string(name) + ".json";
        // A resource that is too large also takes over here, so the error names that file.
        if (readFile(root_ / resource, text) != ReadStatus::Missing) {
            relative = resource;
            status = readFile(root_ / resource, text);
        }
    }
    const std::string shown = shownRoot_.empty() ? relative : shownRoot_ + "/" + relative;

    Entry entry;
    if (status == ReadStatus::Missing) {
        // A missing prepared object is reported by the file that places it, with its line.
        if (!prepared) entry.error = shown + ": no such " + what + " file";
    } else if (status == ReadStatus::TooLarge) {
        entry.error = shown + ": file too large";
    } else {
        // Added before the read, because the lookup below runs during it. If a places b and b
        // places a, the second request for a finds its key here and is refused as a loop.
        inProgress_.insert(key);
        PreparedLookup lookup = [this](std::string_view inner, std::string* innerError) {
            if (inProgress_.count("prepared/" + std::string(inner))) {
                *innerError = std::string(kPreparedLoop);
                return std::shared_ptr<const PreparedScene>();
            }
            // Each level reads its file inside the one placing it: the limit bounds the stack.
            if (inProgress_.size() > static_cast<std::size_t>(kMaxPreparedNesting)) {
                *innerError = std::string(kPreparedTooDeep);
                return std::shared_ptr<const PreparedScene>();
            }
            return preparePrepared(inner, innerError);
        };
        std::optional<PreparedScene> scene =
            readSceneFile(text, prepared ? SceneFileKind::Prepared : SceneFileKind::Scene,
                          std::string(name), shown, lookup, &entry.error);
        inProgress_.erase(key);
        if (scene) entry.scene = std::make_shared<const PreparedScene>(std::move(*scene));
    }
    *error = entry.error;
    auto scene = entry.scene;
    // Looked up afresh, since nested reads may have added entries to the cache. scene was copied
    // out first because entry is moved from here.
    cache_[key] = std::move(entry);
    return scene;
}

bool SceneLibrary::isPartOfBuild(std::string_view sceneName) {
    std::string error;
    // This reads and checks the whole scene, so a later requestLoad finds it in the cache.
    if (prepare(sceneName, &error)) return true;
    log::error(error);
    return false;
}

bool SceneLibrary::hasLoadableScene(std::string_view sceneName) {
    // A bad name or an absent file gives a quiet false; only a file that exists but cannot be
    // prepared is logged, by isPartOfBuild.
    if (!isSafeAssetName(sceneName)) return false;
    std::error_code ec;
    std::filesystem::path file = root_ / "scenes" / (std::string(sceneName) + ".json");
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    return isPartOfBuild(sceneName);
}

bool SceneLibrary::requestLoad(World& world, std::string_view sceneName) {
    std::string error;
    std::shared_ptr<const PreparedScene> scene = prepare(sceneName, &error);
    if (!scene) {
        log::error(error);
        return false;
    }
    // The callback holds its own shared pointer, so the description survives a clearCache() before
    // the world runs it. A scene that fails to prepare has returned above, leaving the world
    // unasked.
    world.requestSceneChange(std::string(sceneName), [scene](World& w) { build(w, *scene); });
    return true;
}

SceneObject* SceneLibrary::instantiatePrepared(World& world, std::string_view preparedName,
                                               SceneObject* parent) {
    std::string error;
    std::shared_ptr<const PreparedScene> scene = preparePrepared(preparedName, &error);
    if (!scene) {
        // prepareFile leaves the error empty for a missing prepared object, and here no placing
        // file will report it.
        if (error.empty()) error = "no prepared object \"" + std::string(preparedName) + "\"";
        log::error(error);
        return nullptr;
    }
    if (!scene->standaloneError.empty()) {
        log::error(scene->standaloneError);
        return nullptr;
    }
    std::vector<SceneObject*> made = build(world, *scene, parent);
    // build() returns objects in description order, parents first, so the front one is a top-level
    // object.
    return made.empty() ? nullptr : made.front();
}

std::optional<std::string> SceneLibrary::loadTextResource(std::string_view path) const {
    if (!isSafeAssetName(path)) {
        log::error("Refused text resource path \"" + printable(std::string(path)) +
                   "\": resources are named by plain names joined by '/'");
        return std::nullopt;
    }
    std::string text;
    // Missing and too large both give nullopt, with nothing logged.
    if (readFile(root_ / "resources" / (std::string(path) + ".json"), text) != ReadStatus::Ok) {
        return std::nullopt;
    }
    return text;
}

void SceneLibrary::clearCache() {
    // Descriptions that callers still hold stay alive through their shared pointers; later
    // requests read the files again.
    cache_.clear();
}

SceneService* SceneService::current() {
    World* world = World::current();
    return world ? world->service<SceneService>() : nullptr;
}

}  // namespace lk
