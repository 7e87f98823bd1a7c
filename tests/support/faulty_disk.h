// A disk that fails on demand, under the preferences store: SQLite's own file system with
// every write refused while a fault is set, as a full or failing disk refuses it.
#pragma once

#include <sqlite3.h>

namespace lk::test {

class FaultyDisk {
public:
    enum class Fault { None, Full, Failing };

    // Becomes SQLite's default file system, for stores opened from now on, until destroyed.
    FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
    ~FaultyDisk();

    void setFault(Fault fault) { fault_ = fault; }
    Fault fault() const { return fault_; }
    // How many writes were refused so far.
    int refusedWrites() const { return refused_; }

    sqlite3_vfs* realVfs() const { return real_; }
    // The result a write gets now: SQLITE_OK to let it through.
    int refusal();

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    Fault fault_ = Fault::None;
    int refused_ = 0;
};

}  // namespace lk::test
