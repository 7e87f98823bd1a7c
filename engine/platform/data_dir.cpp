// Data folder resolution, following the usual desktop convention for per-user data.
#include "engine/platform/data_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace lk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "latchkey";

bool isAbsolute(const char* value) {
    return value && value[0] == '/';
}

}  // namespace

std::optional<fs::path> resolveDataDir(const std::optional<fs::path>& override,
                                       const char* xdgDataHome, const char* home) {
    if (override) {
        if (override->empty()) return std::nullopt;
        return *override;
    }
    // A relative XDG_DATA_HOME is invalid by the convention and is ignored, not resolved
    // against whatever the working folder happens to be.
    if (isAbsolute(xdgDataHome)) return fs::path(xdgDataHome) / kAppFolder;
    if (isAbsolute(home)) return fs::path(home) / ".local" / "share" / kAppFolder;
    return std::nullopt;
}

std::optional<fs::path> resolveDataDirFromEnvironment(const std::optional<fs::path>& override) {
    return resolveDataDir(override, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<TemporaryDataDir> TemporaryDataDir::create(std::string* error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        if (error) *error = "no temporary folder: " + ec.message();
        return std::nullopt;
    }
    const std::string pattern = (base / "latchkey-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with a name nobody else has, readable only by this user.
    if (!mkdtemp(buffer.data())) {
        if (error) *error = "could not make a folder like " + pattern + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return TemporaryDataDir(fs::path(buffer.data()));
}

TemporaryDataDir::TemporaryDataDir(TemporaryDataDir&& other) noexcept
    : path_(std::exchange(other.path_, {})) {}

TemporaryDataDir& TemporaryDataDir::operator=(TemporaryDataDir&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

TemporaryDataDir::~TemporaryDataDir() {
    remove();
}

void TemporaryDataDir::remove() {
    if (path_.empty()) return;
    // Best effort: a folder that cannot be removed at exit is left for the system to clean.
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
}

}  // namespace lk
