// The preferences store: reads and writes, reopening, and recovery from damaged files.
#include "engine/platform/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "tests/support/faulty_disk.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Exercises the preferences store against real files in a temporary folder, from plain reads and
// writes to damaged files, refused writes and read-only permissions. Most tests follow one path:
// prepare the file, open the store, change it, let it close at the end of a block, then reopen it
// to see what reached the file. Tables of cases feed the parameterized suites for keys, damage,
// refusals and side files. The log is shared by the whole process, so tests clear it before the
// step whose errors they count. Permission tests run their body through a helper that gives up
// root in a child process.
std::string readAll(const fs::path& file) {
    std::string bytes(fs::file_size(file), '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

// Replaces the whole content. The temporary stream is closed at the end of the statement, so the
// bytes can be read back as soon as this returns.
void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test its own folder and an empty log, so that error counts start from zero. The
// parameterized suites derive from it to get the same setup.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::optional<TemporaryDataDir> made = TemporaryDataDir::create();
        ASSERT_TRUE(made);
        dir_ = std::move(made);
        log::clear();
    }

    // Opens the store and checks the status without stopping the test, because a fatal assertion
    // can't be used in a function that returns a value. If there is no store, an in-memory one
    // stands in, so the caller has something to work with after the failure is recorded.
    PreferencesStore openStore(PreferencesStore::OpenResult::Status expected =
                                   PreferencesStore::OpenResult::Status::Opened) {
        PreferencesStore::OpenResult result = PreferencesStore::open(dir());
        EXPECT_EQ(result.status, expected) << result.error;
        if (!result.store) return PreferencesStore::openInMemory();
        return std::move(*result.store);
    }

    const fs::path& dir() const { return dir_->path(); }
    fs::path file() const { return dir() / PreferencesStore::kFileName; }

    std::optional<TemporaryDataDir> dir_;
};

// The two defaults differ, so a read that stored its default, or a fixed fallback value, would be
// noticed.
TEST_F(PreferencesStoreTest, AbsentKeyReadsAsTheDefault) {
    PreferencesStore store = openStore();
    EXPECT_EQ(store.getInt("level", 7), 7);
    EXPECT_EQ(store.getInt("level", -3), -3);
    EXPECT_FALSE(store.hasKey("level"));
}

TEST_F(PreferencesStoreTest, WriteOverwriteAndDeleteSurviveReopening) {
    {
        PreferencesStore store = openStore();
        store.setInt("a", 1);
        store.setInt("a", 2);
        store.setInt("b", 3);
        store.setInt("c", 4);
        store.deleteKey("b");
        // Deleting a key that was never there must not log an error; the count at the end of the
        // test covers this.
        store.deleteKey("never-written");
    }
    // The first store was destroyed with its block, so these values have to come from the file.
    PreferencesStore store = openStore();
    EXPECT_EQ(store.getInt("a", 0), 2);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getInt("b", -1), -1);
    EXPECT_EQ(store.getInt("c", 0), 4);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_EQ(log::errorCount(), 0u);
}

TEST_F(PreferencesStoreTest, OpeningCreatesMissingFolders) {
    const fs::path nested = dir() / "one" / "two";
    PreferencesStore::OpenResult result = PreferencesStore::open(nested);
    ASSERT_TRUE(result.ok()) << result.error;
    result.store->setInt("k", 5);
    EXPECT_TRUE(fs::exists(nested / PreferencesStore::kFileName));
}

TEST_F(PreferencesStoreTest, UnusableFolderIsReportedNotCrashed) {
    // A regular file takes the place of the folder, so the store can't create its own file below
    // it.
    writeAll(dir() / "plain-file", "x");
    const PreferencesStore::OpenResult result = PreferencesStore::open(dir() / "plain-file");
    EXPECT_EQ(result.status, PreferencesStore::OpenResult::Status::Failed);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("plain-file"), std::string::npos) << result.error;
}

TEST(PreferencesStoreInMemory, KeepsValuesForItsLifetime) {
    PreferencesStore store = PreferencesStore::openInMemory();
    store.setInt("x", 9);
    EXPECT_EQ(store.getInt("x", 0), 9);
    EXPECT_TRUE(store.file().empty());
}

// The key is a std::string and not a C string, so that it can hold a NUL byte in the middle.
struct KeyCase {
    const char* name;
    std::string key;
    int value;
};

class PreferencesStoreKeys : public PreferencesStoreTest,
                             public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PreferencesStoreKeys, KeyAndValueRoundTripThroughTheFile) {
    const KeyCase& c = GetParam();
    {
        PreferencesStore store = openStore();
        store.setInt(c.key, c.value);
        // A key that merely shares a prefix, or differs by case, is a different key.
        store.setInt(c.key + "x", 11);
    }
    PreferencesStore store = openStore();
    EXPECT_TRUE(store.hasKey(c.key));
    // No row uses 12345 as its value, so a lost key can't pass by returning the default.
    EXPECT_EQ(store.getInt(c.key, 12345), c.value);
    EXPECT_EQ(store.getInt(c.key + "x", 0), 11);
    // Deleting the key must leave its longer neighbour alone, which would fail if keys were
    // matched by prefix.
    store.deleteKey(c.key);
    EXPECT_FALSE(store.hasKey(c.key));
    EXPECT_TRUE(store.hasKey(c.key + "x"));
}

// The row with an embedded NUL passes the length 3 explicitly; built from the literal alone, the
// string would end after "a". The integer limits show that no value is reserved as a marker.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesStoreKeys,
    ::testing::Values(KeyCase{"Plain", "UnlockedLevels", 12}, KeyCase{"Empty", "", 1},
                      KeyCase{"Cyrillic", "Уровень_3", -5}, KeyCase{"Quotes", "it's \"quoted\"", 0},
                      KeyCase{"SqlText", "x'); DROP TABLE prefs; --", 3},
                      KeyCase{"ControlCharacters", "tab\there\nnewline", 4},
                      KeyCase{"EmbeddedNul", std::string("a\0b", 3), 6},
                      KeyCase{"Long", std::string(10000, 'k'), 8},
                      KeyCase{"Smallest", "min", INT_MIN}, KeyCase{"Largest", "max", INT_MAX}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// Each case writes something that is not a usable store where the store's file belongs.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

// The fixed seed yields the same 8192 bytes in each run, so a failure can be repeated.
void randomBytes(const fs::path& file) {
    std::mt19937 engine(42);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = char(engine() & 0xff);
    writeAll(file, bytes);
}

// Fills a real store with 2000 keys, closes it by leaving the block, then cuts the file to half
// its size.
void truncatedDatabase(const fs::path& file) {
    {
        PreferencesStore::OpenResult result = PreferencesStore::open(file.parent_path());
        ASSERT_TRUE(result.ok());
        for (int i = 0; i < 2000; ++i) result.store->setInt("key number " + std::to_string(i), i);
    }
    // A write-ahead log left here could still hold pages that the cut takes away, so the damage
    // would not be certain. The += works on a temporary copy of the path and adds the suffix
    // without a separator.
    ASSERT_FALSE(fs::exists(fs::path(file) += "-wal"));
    fs::resize_file(file, fs::file_size(file) / 2);
}

// Not a row of the damage table: a file of zero bytes has to open as a fresh store, not be set
// aside.
void emptyFile(const fs::path& file) {
    writeAll(file, "");
}

// Goes to SQLite directly, past the store, to build files the store would not write itself. One
// call may carry several statements separated by semicolons. A failed open leaves this helper
// alone, so the recovery test checks for fatal failures afterwards.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A healthy SQLite database that belongs to something else: it has no prefs table at all.
void foreignDatabase(const fs::path& file) {
    runSql(file,
           "CREATE TABLE scores (player TEXT, points INTEGER); "
           "INSERT INTO scores VALUES ('someone', 10);");
}

// The table name matches but the columns don't, so a check by name alone would accept this file.
void sameTableNameOtherColumns(const fs::path& file) {
    runSql(file,
           "CREATE TABLE prefs (name TEXT, value REAL, extra BLOB); "
           "INSERT INTO prefs VALUES ('UnlockedLevels', 1.5, NULL);");
}

// Stores a hand could make: the right id, version and columns, but not the game's own table.
std::function<void(const fs::path&)> ownIdWith(std::string tableSql) {
    // The SQL is captured by value because the returned function runs long after this call has
    // ended. The joined string is a temporary that lives until runSql returns, which keeps its
    // c_str() pointer valid.
    return [tableSql](const fs::path& file) {
        runSql(
            file,
            (tableSql + "; PRAGMA application_id = 1280004166; PRAGMA user_version = 1;").c_str());
    };
}

// Rows that add a trigger or an index start from this definition, so the added object is what sets
// the file apart.
constexpr const char* kOwnTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, "
    "WITHOUT ROWID";

// Files the fuzzer found: headers naming an unknown file format, or allowing reading only.
std::function<void(const fs::path&)> copyOf(const char* name) {
    // Captures just the pointer, so the name must outlive the returned function; the rows pass
    // string literals, which do.
    return [name](const fs::path& file) {
        fs::copy_file(
            fs::path(LATCHKEY_TEST_SOURCE_DIR) / "tests/engine/platform/data/damaged" / name, file,
            fs::copy_options::overwrite_existing);
    };
}

class PreferencesStoreRecovery : public PreferencesStoreTest,
                                 public ::testing::WithParamInterface<DamageCase> {};

// Runs one kind of damage through the whole recovery: the old file is set aside unchanged, an
// empty store takes its place, the log tells of it once, and the new store survives a reopening.
TEST_P(PreferencesStoreRecovery, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    GetParam().damage(file());
    // A fatal assertion inside a damage helper returns only from that helper, so the test has to
    // stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    // Read before the store opens, since opening moves the file away and puts a new one under the
    // same name.
    const std::string damagedBytes = readAll(file());
    // Building the damage may itself have opened a store, as the truncated case does; what is
    // counted from here on belongs to the recovery.
    log::clear();

    PreferencesStore::OpenResult result = PreferencesStore::open(dir());
    ASSERT_EQ(result.status, PreferencesStore::OpenResult::Status::Recovered) << result.error;
    ASSERT_TRUE(result.ok());
    // These two keys are ones that damage cases put into their files, so finding either would mean
    // that old content was carried over.
    EXPECT_FALSE(result.store->hasKey("UnlockedLevels"));
    EXPECT_FALSE(result.store->hasKey("key number 1"));

    // Nothing is lost: the damaged file is kept byte for byte beside the new store.
    EXPECT_EQ(result.damagedFile.parent_path(), dir());
    EXPECT_NE(result.damagedFile.filename().string().find(".damaged-"), std::string::npos);
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not thousands of
    // raw bytes.
    EXPECT_TRUE(readAll(result.damagedFile) == damagedBytes) << "the set-aside file differs";

    const std::vector<log::Line> lines = log::lines();
    ASSERT_EQ(log::errorCount(), 1u);
    for (const log::Line& line : lines) {
        if (line.level != log::Level::Error) continue;
        EXPECT_NE(line.text.find(file().string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(result.damagedFile.string()), std::string::npos) << line.text;
    }

    // The fresh store works and is found healthy next time.
    result.store->setInt("UnlockedLevels", 3);
    // Closes the store first, so the next open reads what was written to the file.
    result.store.reset();
    PreferencesStore reopened = openStore();
    EXPECT_EQ(reopened.getInt("UnlockedLevels", 0), 3);
    // Still the one error from the recovery: opening the fresh store added none.
    EXPECT_EQ(log::errorCount(), 1u);
}

// The rows range from files that are no database at all to ones with the right id and version
// whose table or extra objects differ. A trigger is a case of its own because the one here would
// empty the table after each insert while the table definition still matches.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesStoreRecovery,
    ::testing::Values(
        DamageCase{"RandomBytes", randomBytes}, DamageCase{"TruncatedDatabase", truncatedDatabase},
        DamageCase{"ForeignDatabase", foreignDatabase},
        DamageCase{"SameTableNameOtherColumns", sameTableNameOtherColumns},
        DamageCase{"RightColumnsTableNotStrict",
                   ownIdWith("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                             "value INTEGER NOT NULL) WITHOUT ROWID")},
        DamageCase{
            "TriggerThatDropsWrites",
            ownIdWith((std::string(kOwnTable) + "; CREATE TRIGGER drop_all AFTER INSERT ON prefs "
                                                "BEGIN DELETE FROM prefs; END"))},
        DamageCase{"ExtraIndex", ownIdWith((std::string(kOwnTable) +
                                            "; CREATE INDEX by_value ON prefs (value)"))},
        DamageCase{"UnknownSchemaFormat", copyOf("schema_format_32.bin")},
        DamageCase{"UnsupportedFileFormat", copyOf("unsupported-file-format.bin")},
        DamageCase{"HeaderAllowsReadingOnly", copyOf("write_version_3.bin")},
        DamageCase{"ReadOnlyHeaderEmptySchema", copyOf("create-table-fails.bin")}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST_F(PreferencesStoreTest, AnEmptyFileLeftByAKillAtStartOpensAsAFreshStore) {
    // Found by the kill test: killed between creating the file and its first write.
    emptyFile(file());
    log::clear();
    PreferencesStore::OpenResult result = PreferencesStore::open(dir());
    ASSERT_EQ(result.status, PreferencesStore::OpenResult::Status::Opened) << result.error;
    EXPECT_EQ(log::errorCount(), 0u);
    result.store->setInt("LastLevel", 2);
    result.store.reset();
    EXPECT_EQ(openStore().getInt("LastLevel", 0), 2);
}

// The two recoveries run back to back, so a name built from the time alone could come out the same
// and the second file would replace the first.
TEST_F(PreferencesStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    randomBytes(file());
    PreferencesStore::OpenResult first = PreferencesStore::open(dir());
    ASSERT_EQ(first.status, PreferencesStore::OpenResult::Status::Recovered);
    first.store.reset();
    randomBytes(file());
    const PreferencesStore::OpenResult second = PreferencesStore::open(dir());
    ASSERT_EQ(second.status, PreferencesStore::OpenResult::Status::Recovered);
    EXPECT_NE(first.damagedFile, second.damagedFile);
    EXPECT_TRUE(fs::exists(first.damagedFile));
    EXPECT_TRUE(fs::exists(second.damagedFile));
}

// Runs `body` as a player would, in a child process without root's right to write any file
// (the tests may run as root), so that read-only files refuse writes; the child's failures
// fail the test.
void withoutRoot(const fs::path& dir, const std::function<void()>& body) {
    // Without root, file permissions already apply, so the body runs right here in the test's own
    // process.
    if (geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    // The child has to own the files, both to write them and to change their permissions from
    // within the body.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is given up, the process no longer has the right
        // to change its group.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        body();
        // Leaves without running the destructors of the fixture copied by fork, so the child
        // doesn't remove the folder the parent still uses. Failures recorded in the child can't
        // reach the parent's results, so the exit code carries them: 0 for none, 1 for some, 3
        // above when root could not be dropped.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that dies of a signal fails the test too, because it has no normal exit status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Looks at error lines only, so the same words in an ordinary log line don't count.
bool anyErrorContains(std::string_view text) {
    for (const log::Line& line : log::lines()) {
        if (line.level == log::Level::Error && line.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Each case makes the disk refuse writes in its own way, part of the way through a run.
struct RefusalCase {
    const char* name;
    test::FaultyDisk::Fault fault;
    // What the error line says, in plain words.
    const char* words;
};

class PreferencesStoreRefusedWrites : public PreferencesStoreTest,
                                      public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PreferencesStoreRefusedWrites, AreKeptInMemoryAndWrittenWhenTheDiskTakesThemAgain) {
    // Declared before the block with the store, so it outlives the store and is still there while
    // the store closes.
    test::FaultyDisk disk;
    {
        PreferencesStore store = openStore();
        store.setInt("kept", 1);
        store.setInt("dropped", 2);
        store.setInt("LastLevel", 2);
        // Everything so far is in the file, which gives the refused changes older values to hide.
        EXPECT_FALSE(store.hasUnsavedChanges());

        disk.setFault(GetParam().fault);
        store.setInt("LastLevel", 5);
        store.setInt("level5.state", 2);
        store.deleteKey("dropped");
        // Makes sure the fault really struck; otherwise the checks below would pass without
        // testing anything.
        ASSERT_GT(disk.refusedWrites(), 0);
        EXPECT_TRUE(store.hasUnsavedChanges());
        // The run goes on with its progress, the file's older values hidden behind it.
        EXPECT_EQ(store.getInt("LastLevel", 0), 5);
        EXPECT_EQ(store.getInt("level5.state", 0), 2);
        EXPECT_FALSE(store.hasKey("dropped"));
        // The list merges the file with the held changes: "LastLevel" shows 5 and not the stored
        // 2, and "dropped" is absent although its deletion has not reached the file. The order is
        // by bytes, so the capital L comes before the small letters.
        EXPECT_EQ(store.allInts(), (std::vector<std::pair<std::string, int>>{
                                       {"LastLevel", 5}, {"kept", 1}, {"level5.state", 2}}));
        // One spell of refusals is told once, naming the file and the cause.
        EXPECT_EQ(log::errorCount(), 2u);
        EXPECT_TRUE(anyErrorContains(GetParam().words));
        EXPECT_TRUE(anyErrorContains(file().string()));
        // With the fault still in place, a retry reports failure and the changes stay held.
        EXPECT_FALSE(store.retryUnsaved());

        disk.setFault(test::FaultyDisk::Fault::None);
        EXPECT_TRUE(store.retryUnsaved());
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_EQ(log::errorCount(), 2u);
    }
    PreferencesStore reopened = openStore();
    EXPECT_EQ(reopened.getInt("LastLevel", 0), 5);
    EXPECT_EQ(reopened.getInt("level5.state", 0), 2);
    EXPECT_EQ(reopened.getInt("kept", 0), 1);
    EXPECT_FALSE(reopened.hasKey("dropped"));
}

// The words are matched as part of the error line, so each fault must be described by its own
// cause.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesStoreRefusedWrites,
    ::testing::Values(RefusalCase{"DiskFull", test::FaultyDisk::Fault::Full, "is full"},
                      RefusalCase{"DiskFailing", test::FaultyDisk::Fault::Failing,
                                  "the disk failed"}),
    [](const ::testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

TEST_F(PreferencesStoreTest, AWriteAfterTheDiskTakesWritesAgainSavesTheHeldOnesWithIt) {
    test::FaultyDisk disk;
    {
        PreferencesStore store = openStore();
        store.setInt("a", 1);
        disk.setFault(test::FaultyDisk::Fault::Full);
        // The order of held changes matters: the wipe comes before "b" is set, so "b" must survive
        // it while "a" must not.
        store.deleteAll();
        store.setInt("b", 2);
        EXPECT_FALSE(store.hasKey("a"));
        disk.setFault(test::FaultyDisk::Fault::None);
        // No retry is called here; this ordinary write has to carry the held wipe and "b" to the
        // file along with "c".
        store.setInt("c", 3);
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
    EXPECT_EQ(openStore().allInts(),
              (std::vector<std::pair<std::string, int>>{{"b", 2}, {"c", 3}}));
}

TEST_F(PreferencesStoreTest, AStoreThatCanOnlyBeReadOpensAndHoldsChangesUntilWritable) {
    // The temporary store closes at the end of this statement, before the folder changes hands and
    // the file becomes read-only.
    openStore().setInt("LastLevel", 4);
    withoutRoot(dir(), [&] {
        // Done inside the body because root could write the file regardless of its permission
        // bits.
        fs::permissions(file(), fs::perms::owner_write, fs::perm_options::remove);
        log::clear();
        PreferencesStore store = openStore();
        EXPECT_EQ(store.getInt("LastLevel", 0), 4);
        store.setInt("LastLevel", 6);
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(store.getInt("LastLevel", 0), 6);
        EXPECT_TRUE(anyErrorContains("can only be read")) << log::lines().size();

        fs::permissions(file(), fs::perms::owner_write, fs::perm_options::add);
        // The store opened while the file was read-only is the one that must now write; it is not
        // reopened in between.
        EXPECT_TRUE(store.retryUnsaved());
    });
    // Opened by the parent process, so the value 6 can't come from the memory of the child's
    // store.
    EXPECT_EQ(openStore().getInt("LastLevel", 0), 6);
}

// A side file beside the store that can only be read, as a run on a read-only store leaves
// it, no longer refuses writes once the store itself can be written.
struct SideFileCase {
    const char* name;
    // Starts with the dash that SQLite puts between the store's name and the ending.
    const char* suffix;
};

class PreferencesStoreStaleSideFile : public PreferencesStoreTest,
                                      public ::testing::WithParamInterface<SideFileCase> {};

TEST_P(PreferencesStoreStaleSideFile, IsClearedSoThatWritesWork) {
    {
        // The copies are taken while the store is open, because a clean close of the last
        // connection normally removes both side files.
        PreferencesStore store = openStore();
        store.setInt("LastLevel", 3);
        // The side files of a store that is still open.
        fs::copy_file(fs::path(file()) += "-shm", dir() / "shm");
        fs::copy_file(fs::path(file()) += "-wal", dir() / "wal");
    }
    const fs::path side = fs::path(file()) += GetParam().suffix;
    // Skips the leading dash to find the saved copy: "-shm" is restored from the file "shm".
    fs::copy_file(dir() / std::string(GetParam().suffix + 1), side,
                  fs::copy_options::overwrite_existing);
    // Replaces all permission bits, so nobody but root can write the side file, not even its
    // owner.
    fs::permissions(side, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    withoutRoot(dir(), [&] {
        log::clear();
        PreferencesStore store = openStore();
        store.setInt("LastLevel", 7);
        // The write must go straight to the file; holding it in memory would also read back as 7
        // within this run.
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_EQ(log::errorCount(), 0u);
    });
    EXPECT_EQ(openStore().getInt("LastLevel", 0), 7);
}

INSTANTIATE_TEST_SUITE_P(Table, PreferencesStoreStaleSideFile,
                         ::testing::Values(SideFileCase{"ReadOnlyIndex", "-shm"},
                                           SideFileCase{"ReadOnlyLog", "-wal"}),
                         [](const ::testing::TestParamInfo<SideFileCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PreferencesStoreTest, AFolderThatCanOnlyBeReadIsNamedInPlainWords) {
    withoutRoot(dir(), [&] {
        // The folder holds no store yet, so opening has to create the file, and that needs write
        // permission on the folder.
        fs::permissions(dir(), fs::perms::owner_write, fs::perm_options::remove);
        const PreferencesStore::OpenResult result = PreferencesStore::open(dir());
        EXPECT_EQ(result.status, PreferencesStore::OpenResult::Status::Failed);
        EXPECT_NE(result.error.find(file().string()), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("folder or disk may be read-only"), std::string::npos)
            << result.error;
        // Gives the permission back, because without root the body runs in the test's own process
        // and the fixture still owns this folder.
        fs::permissions(dir(), fs::perms::owner_write, fs::perm_options::add);
    });
}

}  // namespace
}  // namespace lk
