// Where the game keeps its preferences: the data folder, and a throwaway one for scripted runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace lk {

// The `--data-dir` value when given; else $XDG_DATA_HOME/latchkey when that is set and
// absolute; else $HOME/.local/share/latchkey. Nothing when none of them gives a usable folder
// (an empty override, or no absolute HOME). The environment values are passed in (null when
// unset) so that callers and tests decide where they come from.
std::optional<std::filesystem::path> resolveDataDir(
    const std::optional<std::filesystem::path>& override, const char* xdgDataHome,
    const char* home);
// The same, reading XDG_DATA_HOME and HOME from this process's environment.
std::optional<std::filesystem::path> resolveDataDirFromEnvironment(
    const std::optional<std::filesystem::path>& override);

// A fresh, private folder under the system's temporary folder, removed with everything in it
// when the object is destroyed. Scripted runs without `--data-dir` use one, so they never
// touch the player's store.
class TemporaryDataDir {
public:
    // Nothing when the folder cannot be made; `error` (when given) then says why.
    static std::optional<TemporaryDataDir> create(std::string* error = nullptr);

    TemporaryDataDir(TemporaryDataDir&& other) noexcept;
    TemporaryDataDir& operator=(TemporaryDataDir&& other) noexcept;
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;
    ~TemporaryDataDir();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TemporaryDataDir(std::filesystem::path path) : path_(std::move(path)) {}
    void remove();
    std::filesystem::path path_;
};

}  // namespace lk
