// The note that progress is not being saved, with the shipped menu and rooms over a store on a
// disk that refuses writes on demand: told once a spell, in the player's language, saved again
// when the disk takes writes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/data_dir.h"
#include "game/menus/save_trouble.h"
#include "tests/game/menus/menus_fixture.h"
#include "tests/support/faulty_disk.h"
#include "tests/support/shipped_text_table.h"

namespace lk::menustest {
namespace {

namespace fs = std::filesystem;

// Listed before the game so that the disk outlives the store the game writes through.
struct DiskUnderTheStore {
    test::FaultyDisk disk;
    TemporaryDataDir dir = *TemporaryDataDir::create();
};

class SaveTroubleTest : protected DiskUnderTheStore, public MenusTest {
protected:
    SaveTroubleTest() { useShippedGame(); }

    // The game's store from now on is the file in the test's folder.
    void openStore(PreferencesStore::OpenResult::Status expected =
                       PreferencesStore::OpenResult::Status::Opened) {
        PreferencesStore::OpenResult opened = PreferencesStore::open(dir.path());
        ASSERT_EQ(opened.status, expected) << opened.error;
        preferences = std::move(*opened.store);
    }
    void enter(const std::string& scene) {
        ASSERT_TRUE(ScenesManager::Instance()->changeScene(scene)) << scene;
        frame(2);
        ASSERT_EQ(world().sceneName(), scene);
    }
    // Looked up under the notice: a lookup by name sees active objects only.
    SceneObject& panel() {
        return must(must(world().findByName("SaveNotice")).findChild("SaveNoticePanel"));
    }
    bool shown() { return panel().activeInHierarchy(); }
    std::string words() {
        return must(must(panel().findChild("SaveNoticeText")).getComponent<UiLabel>()).getText();
    }
    static std::string shipped(const char* table, const char* key) {
        return testing::shippedTextTable(table).at(key);
    }
    int storedOnDisk(const char* key) {
        sqlite3* db = nullptr;
        int value = -1;
        sqlite3_open_v2((dir.path() / PreferencesStore::kFileName).c_str(), &db,
                        SQLITE_OPEN_READONLY, disk.realVfs()->zName);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
};

TEST_F(SaveTroubleTest, ARefusedWriteIsToldOnceASpellAndSavedWhenTheDiskTakesWritesAgain) {
    openStore();
    enter("MainMenu");
    EXPECT_FALSE(shown());

    disk.setFault(test::FaultyDisk::Fault::Full);
    preferences.setInt("level002.state", 2);
    frame();
    ASSERT_TRUE(shown());
    EXPECT_EQ(words(), shipped("Interface/TextEn", "progress_not_saved"));
    tap(panel());
    frame();
    EXPECT_FALSE(shown());

    // The same spell is not told again, in this scene or the next.
    preferences.setInt("level003.state", 2);
    enter("Level001");
    EXPECT_FALSE(shown());
    EXPECT_EQ(storedOnDisk("level002.state"), -1);

    // Retried every few seconds of real time, with no write of the game's own needed.
    disk.setFault(test::FaultyDisk::Fault::None);
    wait(SaveTrouble::kRetrySeconds + 0.5);
    EXPECT_FALSE(preferences.hasUnsavedChanges());
    EXPECT_EQ(storedOnDisk("level002.state"), 2);
    EXPECT_EQ(storedOnDisk("LastLevel"), 1);
    EXPECT_EQ(storedOnDisk("level003.state"), 2);

    // A new spell is told again, here in the room's copy of the note.
    disk.setFault(test::FaultyDisk::Fault::Full);
    preferences.setInt("LastLevel", 4);
    frame();
    EXPECT_TRUE(shown());
}

TEST_F(SaveTroubleTest, TheNoteSpeaksThePlayersLanguageAndGoesWhenSavedBeforeATap) {
    setLanguage("ru", true);
    openStore();
    enter("MainMenu");
    disk.setFault(test::FaultyDisk::Fault::Failing);
    preferences.setInt("LastLevel", 3);
    frame();
    ASSERT_TRUE(shown());
    EXPECT_EQ(words(), shipped("Interface/TextRu", "progress_not_saved"));

    disk.setFault(test::FaultyDisk::Fault::None);
    wait(SaveTrouble::kRetrySeconds + 0.5);
    EXPECT_FALSE(shown());
}

TEST_F(SaveTroubleTest, ADamagedSaveSetAsideIsToldOnceAtTheFirstMenu) {
    std::ofstream(dir.path() / PreferencesStore::kFileName) << "not a store at all, some text";
    openStore(PreferencesStore::OpenResult::Status::Recovered);
    enter("MainMenu");
    ASSERT_TRUE(shown());
    EXPECT_EQ(words(), shipped("Interface/TextEn", "progress_set_aside"));
    tap(panel());
    frame();
    enter("Level001");
    enter("MainMenu");
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace lk::menustest
