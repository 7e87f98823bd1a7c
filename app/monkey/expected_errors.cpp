// Each entry is the start of an error line that the game writes by design when a player does
// something it cannot act on; the comment says when. Any other error line is a fault.
#include "app/monkey/expected_errors.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace lk {
namespace {

constexpr std::array kExpected = {
    // Opening the digital lock sends "onOpenDoor" to its items with a receiver required, and
    // nothing in the game answers it unless the scene adds a receiver.
    "Message \"onOpenDoor\" has no receiver on ",
    // A sound-on-touch listener or a playSound() on an object without an audio source says so
    // at every touch and does nothing else.
    "No audio source found on scene object ",
    // ObjectActivity.isEnabled() with a target kind it does not handle.
    "ObjectActivity: Target - not handled!",
    // The back-key handlers catch any error on their way and write these fixed texts.
    "ButtonBackGoMenu.class Error",
    "ExitGame.class Error",
    // The ads manager guards every call into an ad network and writes the network's refusal;
    // every such line starts with the manager's name.
    "AdsManager",
};

// The number of "LevelNNN", or 0 for any other name.
int levelNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "Level";
    if (name.size() != kPrefix.size() + 3 || name.substr(0, kPrefix.size()) != kPrefix) return 0;
    int number = 0;
    auto [end, ec] =
        std::from_chars(name.data() + kPrefix.size(), name.data() + name.size(), number);
    return ec == std::errc() && end == name.data() + name.size() ? number : 0;
}

}  // namespace

bool isPastTheLastLevel(std::string_view line, const std::vector<std::string>& buildScenes) {
    constexpr std::string_view kFolder = "scenes/";
    constexpr std::string_view kMissing = ".json: no such scene file";
    if (line.size() < kMissing.size() || line.substr(line.size() - kMissing.size()) != kMissing) {
        return false;
    }
    std::string_view path = line.substr(0, line.size() - kMissing.size());
    std::size_t folder = path.rfind(kFolder);
    if (folder == std::string_view::npos) return false;
    int wanted = levelNumber(path.substr(folder + kFolder.size()));
    if (wanted == 0) return false;
    int last = 0;
    for (const std::string& scene : buildScenes) last = std::max(last, levelNumber(scene));
    return last > 0 && wanted > last;
}

const char* expectedErrorMatching(std::string_view line) {
    // Whole starts of lines, so that an exception text that merely mentions one of these
    // (an "Exception in AdsManager..." line) still counts as a fault.
    for (const char* start : kExpected) {
        if (line.substr(0, std::string_view(start).size()) == start) return start;
    }
    return nullptr;
}

}  // namespace lk
