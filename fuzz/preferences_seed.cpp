// Writes seed inputs for fuzz_preferences_store into a folder: a store the game wrote and
// closed, and one caught while open, its file and write-ahead log joined as the target reads.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/preferences_store.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

void fill(lk::PreferencesStore& store) {
    store.setInt("LastLevel", 12);
    store.setInt("levelsOpened", 12);
    store.setInt("Sound", 0);
    store.setInt("Level7_hint", 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path work = out / "preferences-seed-work";
    std::error_code ec;
    fs::remove_all(work, ec);
    const fs::path file = work / lk::PreferencesStore::kFileName;
    bool ok = true;
    {
        lk::PreferencesStore::OpenResult opened = lk::PreferencesStore::open(work);
        if (!opened.ok()) {
            std::fprintf(stderr, "%s\n", opened.error.c_str());
            return 1;
        }
        fill(*opened.store);
        // Copied while open: the last writes are still only in the log.
        const std::string joined =
            readAll(file) + "\n--preferences.db-wal--\n" + readAll(fs::path(file) += "-wal");
        ok = writeAll(out / "seed-open-with-wal", joined) && ok;
    }
    ok = writeAll(out / "seed-closed", readAll(file)) && ok;
    fs::remove_all(work, ec);
    return ok ? 0 : 1;
}
