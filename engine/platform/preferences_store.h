// The game's persistent store of 32-bit integers under string keys, kept in an SQLite file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lk {

// Every read asks the file and every write is its own committed transaction before the call
// returns, so a process killed at any moment loses nothing it was told had been written.
// Use from one thread (the game thread).
class PreferencesStore {
public:
    // The store's file inside the data folder.
    static constexpr std::string_view kFileName = "preferences.db";

    struct OpenResult;

    // Opens (or creates) the store in `dir`, creating the folder when missing. A damaged file
    // (not a database, corrupt, or laid out differently) is renamed aside with a
    // ".damaged-<time>" suffix, one error line names it, and a fresh empty store is opened.
    [[nodiscard]] static OpenResult open(const std::filesystem::path& dir);
    // A store that lives only as long as the object; for tests and as a last resort.
    [[nodiscard]] static PreferencesStore openInMemory();

    PreferencesStore(PreferencesStore&&) noexcept;
    PreferencesStore& operator=(PreferencesStore&&) noexcept;
    ~PreferencesStore();

    // `defaultValue` when the key is absent or cannot be read (the latter logs an error).
    int getInt(std::string_view key, int defaultValue) const;
    // A write the file refuses (disk full, read-only file or disk) is held in memory, where
    // reads find it, and written with the next write or `retryUnsaved` that succeeds. The
    // first refusal of a spell logs one error line in plain words; the game goes on.
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    // Every key with its value, in key order; values that do not fit 32 bits are left out.
    std::vector<std::pair<std::string, int>> allInts() const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Whether changes of this run are held in memory only, because the file refused them.
    bool hasUnsavedChanges() const;
    // Tries to write the changes held in memory (reopening a file that could only be read);
    // true when none is left unsaved.
    bool retryUnsaved();

    // Empty for an in-memory store.
    const std::filesystem::path& file() const;
    // Where opening moved a damaged file aside; empty when the file was sound.
    const std::filesystem::path& damagedFileSetAside() const;
    // Commits since the store opened: a change between two reads means a write reached the
    // file, for a caller that copies the file to storage of its own after writes.
    std::int64_t writeCount() const;

private:
    struct Impl;
    explicit PreferencesStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct PreferencesStore::OpenResult {
    enum class Status {
        // The existing store, or a new one where there was none. A file that can only be read
        // opens too, holding every change in memory (`hasUnsavedChanges` after the first).
        Opened,
        Recovered,  // the file was damaged, moved to `damagedFile`; the store starts empty
        Failed,     // nothing could be opened; `error` says why and `store` is empty
    };
    Status status = Status::Failed;
    std::optional<PreferencesStore> store;
    std::filesystem::path damagedFile;
    std::string error;

    bool ok() const { return store.has_value(); }
};

}  // namespace lk
