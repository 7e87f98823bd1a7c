// Opens a preferences store whose file (and write-ahead log) hold the input bytes: whatever
// the bytes, opening gives a working store, and a file that cannot be used is set aside.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/preferences_store.h"

namespace {

namespace fs = std::filesystem;

// Splits the input into the store's file and, after this line, its write-ahead log.
constexpr std::string_view kWalMarker = "\n--preferences.db-wal--\n";

[[noreturn]] void fail(const char* why, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", why, detail.c_str());
    __builtin_trap();
}

const fs::path& dataDir() {
    static const fs::path dir = [] {
        // Memory-backed when there is such a folder: the store syncs every write, which on a
        // disk would make this target crawl.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "latchkey-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fail("cannot make a folder", pattern);
        // The folder goes when the run ends, whatever input the run ends on.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(dataDir(), ec);
        });
        return fs::path(pattern);
    }();
    return dir;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write", file.string());
}

void clearFolder() {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir(), ec)) {
        fs::remove(entry.path(), ec);
    }
}

// A few reads and writes that any working store must get right.
void exercise(lk::PreferencesStore& store, bool fresh) {
    if (fresh && store.hasKey("LastLevel")) fail("a fresh store has a key", "LastLevel");
    (void)store.getInt("LastLevel", 1);
    (void)store.getInt("", 0);
    store.setInt("LastLevel", 7);
    store.setInt("Sound\xD0\x97", -1);
    if (store.getInt("LastLevel", 0) != 7) fail("a written value did not read back", "LastLevel");
    store.deleteKey("Sound\xD0\x97");
    if (store.hasKey("Sound\xD0\x97")) fail("a deleted key is still there", "Sound");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::log::setSink([](lk::log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view db = input;
    std::string_view wal;
    bool hasWal = false;
    if (std::size_t at = input.find(kWalMarker); at != std::string_view::npos) {
        db = input.substr(0, at);
        wal = input.substr(at + kWalMarker.size());
        hasWal = true;
    }
    clearFolder();
    lk::log::clear();
    const fs::path file = dataDir() / lk::PreferencesStore::kFileName;
    writeFile(file, db);
    if (hasWal) writeFile(fs::path(file) += "-wal", wal);

    {
        lk::PreferencesStore::OpenResult opened = lk::PreferencesStore::open(dataDir());
        if (!opened.ok()) fail("a damaged store was not set aside", opened.error);
        const bool recovered = opened.status == lk::PreferencesStore::OpenResult::Status::Recovered;
        if (recovered && !fs::exists(opened.damagedFile)) {
            fail("the damaged file is not where the result says", opened.damagedFile.string());
        }
        exercise(*opened.store, recovered);
    }
    // What was written survives closing, and the file is now one the store takes as it is.
    lk::PreferencesStore::OpenResult again = lk::PreferencesStore::open(dataDir());
    if (again.status != lk::PreferencesStore::OpenResult::Status::Opened) {
        fail("the store's own file did not open cleanly", again.error);
    }
    if (again.store->getInt("LastLevel", 0) != 7)
        fail("a write was lost on reopening", "LastLevel");
    return 0;
}
