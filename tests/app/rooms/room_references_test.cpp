// The room scripts declare the references their scenes must set: a shipped room with one of
// them taken out, emptied or pointed at the wrong kind of target is refused as a whole, with
// one error line naming the file, the line, the JSON path and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "engine/platform/data_dir.h"
#include "engine/scene/scene_library.h"
#include "engine/scene/scene_reader.h"

namespace lk {
namespace {

// Breaks shipped rooms in memory and checks that the scene reader turns them down with an exact
// message. The fixture opens a session first, because that registers the components the reader has
// to know. The test then reads one scene file as text, expects it to load as it stands, swaps one
// snippet and expects the second read to fail. The first read matters: it shows that the refusal
// comes from the swap and not from the room itself.
const std::filesystem::path kShippedAssets = LATCHKEY_TEST_ASSET_DIR;

// The snippets hold no line breaks, so a swap leaves the line numbers as they are in the shipped
// file. The number in `error` therefore moves when lines are added above the reference.
struct BrokenRoom {
    const char* name;
    const char* scene;
    std::string shipped;  // Text of the shipped scene file...
    std::string broken;   // ...and what it becomes.
    std::string error;
};

class BrokenRooms : public ::testing::TestWithParam<BrokenRoom> {
protected:
    // A session registers every component the game knows.
    BrokenRooms() {
        SessionConfig config;
        config.assetDir = kShippedAssets;
        config.dataDir = dir->path();
        std::string error;
        session = Session::open(config, error);
        EXPECT_TRUE(session) << error;
    }

    // Declared before `session`, so it is ready when the constructor body asks for its path and is
    // destroyed after the session that uses it.
    std::optional<TemporaryDataDir> dir = TemporaryDataDir::create();
    std::unique_ptr<Session> session;
};

TEST_P(BrokenRooms, AreRefusedWithOneErrorLine) {
    const BrokenRoom& room = GetParam();
    std::ifstream in(kShippedAssets / "scenes" / (std::string(room.scene) + ".json"));
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    // Takes the first match, so a snippet must be long enough not to occur earlier in the scene.
    std::size_t at = text.find(room.shipped);
    ASSERT_NE(at, std::string::npos) << room.scene << " no longer holds: " << room.shipped;
    SceneLibrary shipped(kShippedAssets);
    PreparedLookup lookup = [&](std::string_view name, std::string* error) {
        return shipped.preparePrepared(name, error);
    };
    // Serves as the label in error messages; the text itself was read above.
    const std::string file = "assets/scenes/" + std::string(room.scene) + ".json";
    std::string error;
    EXPECT_TRUE(readSceneFile(text, SceneFileKind::Scene, room.scene, file, lookup, &error))
        << error;
    // An empty `broken` erases the snippet together with one neighbouring comma, which keeps the
    // JSON well formed.
    text.replace(at, room.shipped.size(), room.broken);
    EXPECT_FALSE(readSceneFile(text, SceneFileKind::Scene, room.scene, file, lookup, &error));
    EXPECT_EQ(error, room.error);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, BrokenRooms,
    ::testing::Values(
        BrokenRoom{"LockerLeftOut", "Level001", R"(, "doorKeyLocker": "lockerDoor")", "",
                   "assets/scenes/Level001.json:26: /objects/1/children/3/components/0/"
                   "doorKeyLocker: required reference is not set"},
        BrokenRoom{"LaserSoundNull", "Level002", R"("laserAudio": "Level002:AudioSource[1]")",
                   R"("laserAudio": null)",
                   "assets/scenes/Level002.json:88: /objects/1/children/5/components/3/"
                   "laserAudio: required reference is not set"},
        BrokenRoom{"LeverLeftOut", "Level003", R"("rubilnik": "rubilnik",)", "",
                   "assets/scenes/Level003.json:41: /objects/1/children/4/components/2/"
                   "rubilnik: required reference is not set"},
        BrokenRoom{"BeepIsNoSound", "Level003", R"("beepAudio": "zarydkaMain:AudioSource[1]")",
                   R"("beepAudio": "zarydkaMain:Animator")",
                   "assets/scenes/Level003.json:55: /objects/1/children/5/components/5/"
                   "beepAudio: \"zarydkaMain:Animator\" is of type Animator, but this field "
                   "takes AudioSource"},
        BrokenRoom{"FinishWithoutItsLineEnd", "Level025", R"("finish": "finish")",
                   R"("finish": "SwipeAudio")",
                   "assets/scenes/Level025.json:88: /objects/1/children/2/children/0/components/"
                   "2/finish: \"SwipeAudio\" has no Level001StartEnd, which this reference "
                   "needs"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace lk
