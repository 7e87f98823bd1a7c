// Scene files, prepared objects and text resources under one asset folder: reading and
// checking them, building them into a world, and scene loads by name.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/scene/prepared_scene.h"

namespace lk {

// Used from the main thread only.
class SceneLibrary {
public:
    // `assetRoot` holds scenes/<Name>.json, prepared/<Name>.json and resources/<path>.
    explicit SceneLibrary(std::filesystem::path assetRoot);

    const std::filesystem::path& assetRoot() const { return root_; }

    // Reads and checks the scene file completely. On failure returns nothing and sets
    // `error` to one line naming the file, the line, the JSON path and the problem; a
    // missing file is reported the same way. Results are kept per name.
    std::shared_ptr<const PreparedScene> prepare(std::string_view sceneName, std::string* error);

    // Whether the scene's file exists, reads and checks; a bad one writes its error line.
    bool isPartOfBuild(std::string_view sceneName);
    // The same, except that a scene without a file is no error, only absent: for asking about
    // scenes that may come later. A file that is there but bad still writes its error line.
    bool hasLoadableScene(std::string_view sceneName);

    // Makes the scene's objects in `world`, inside one activation batch, so that every field
    // and reference is set before the first on-creation handler runs, in scene order. New
    // roots go after the running scene's roots. Returns the objects in description order.
    static std::vector<SceneObject*> build(World& world, const PreparedScene& scene,
                                           SceneObject* parent = nullptr);

    // Prepares the scene now (a bad or missing one writes its error line and returns false)
    // and asks the world to change to it at the end of the frame; the last request wins.
    bool requestLoad(World& world, std::string_view sceneName);

    // A prepared object by name (prepared/<name>.json, else resources/<name>.json), checked
    // and kept like a scene.
    std::shared_ptr<const PreparedScene> preparePrepared(std::string_view name, std::string* error);
    // Copies a prepared object into the running scene under `parent` (null: a new root);
    // its on-creation handlers run before this returns. Null, with an error line, when the
    // prepared object is missing or bad, or leaves a required reference for a placing scene
    // to set.
    SceneObject* instantiatePrepared(World& world, std::string_view preparedName,
                                     SceneObject* parent = nullptr);

    // The text of resources/<path>.json ("LevelsHelp/HelpRu"). A path that could leave the
    // resources folder (".." or "." parts, a leading '/', backslashes, control characters)
    // is refused; refused and missing both give nothing.
    std::optional<std::string> loadTextResource(std::string_view path) const;

    // Forgets kept results, so changed files are read again.
    void clearCache();

private:
    std::shared_ptr<const PreparedScene> prepareFile(const std::string& key, std::string_view name,
                                                     bool prepared, std::string* error);

    std::filesystem::path root_;
    std::string shownRoot_;  // How the root appears in error lines.
    struct Entry {
        std::shared_ptr<const PreparedScene> scene;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> cache_;
    std::set<std::string, std::less<>> inProgress_;
};

// Lets game code reach the scene library of the world it runs in.
class SceneService : public WorldService {
public:
    explicit SceneService(std::filesystem::path assetRoot) : library_(std::move(assetRoot)) {}
    SceneLibrary& library() { return library_; }

    // The service of the current world, or null.
    static SceneService* current();

private:
    SceneLibrary library_;
};

}  // namespace lk
