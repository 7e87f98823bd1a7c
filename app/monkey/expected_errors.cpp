// Each entry is the start of an error line that the game writes by design when a player does
// something it cannot act on; the comment says when. Any other error line is a fault.
#include "app/monkey/expected_errors.h"

#include <algorithm>
#include <array>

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

}  // namespace

bool isMissingFromBuild(std::string_view line, const std::vector<std::string>& buildScenes,
                        const std::vector<std::string>& sceneTable) {
    constexpr std::string_view kFolder = "scenes/";
    constexpr std::string_view kMissing = ".json: no such scene file";
    if (line.size() < kMissing.size() || line.substr(line.size() - kMissing.size()) != kMissing) {
        return false;
    }
    std::string_view path = line.substr(0, line.size() - kMissing.size());
    std::size_t folder = path.rfind(kFolder);
    if (folder == std::string_view::npos) return false;
    std::string_view wanted = path.substr(folder + kFolder.size());
    auto named = [wanted](const std::string& scene) { return scene == wanted; };
    return std::any_of(sceneTable.begin(), sceneTable.end(), named) &&
           std::none_of(buildScenes.begin(), buildScenes.end(), named);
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
