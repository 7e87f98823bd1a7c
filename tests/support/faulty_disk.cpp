// The faulty disk: each file wraps the real one and forwards every call but refused writes.
#include "tests/support/faulty_disk.h"

#include <cassert>
#include <cstddef>

namespace lk::test {
namespace {

// The real file lives right after this header in the memory SQLite gives each open file.
struct File {
    // This must stay the first member, because SQLite holds the file as a sqlite3_file pointer and
    // of() casts that pointer straight back to File.
    sqlite3_file base;
    FaultyDisk* disk;
    // One File past this one is where the real file begins, which works only because szOsFile asks
    // for room for both.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File& of(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}
sqlite3_file* real(sqlite3_file* file) {
    return of(file).real();
}
const sqlite3_io_methods& methods(sqlite3_file* file) {
    return *real(file)->pMethods;
}

// The one call that can be refused; truncate, sync and the shared-memory calls go through even
// while a fault is set. A refused write returns before the real file is touched. refusal() also
// counts, so it must be asked once per write.
int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (int rc = of(f).disk->refusal(); rc != SQLITE_OK) return rc;
    return methods(f).xWrite(real(f), data, amount, offset);
}

// Only the real file needs closing, since the header is plain memory that belongs to SQLite.
int close(sqlite3_file* f) {
    return methods(f).xClose(real(f));
}

// The entries are matched by position to the fields of sqlite3_io_methods, so their order must not
// change. Version 3 promises SQLite the shared-memory calls and xFetch and xUnfetch as well.
const sqlite3_io_methods kMethods = {
    3,
    close,
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return methods(f).xRead(real(f), data, amount, offset);
    },
    write,
    [](sqlite3_file* f, sqlite3_int64 size) { return methods(f).xTruncate(real(f), size); },
    [](sqlite3_file* f, int flags) { return methods(f).xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return methods(f).xFileSize(real(f), size); },
    [](sqlite3_file* f, int level) { return methods(f).xLock(real(f), level); },
    [](sqlite3_file* f, int level) { return methods(f).xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return methods(f).xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return methods(f).xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return methods(f).xSectorSize(real(f)); },
    [](sqlite3_file* f) { return methods(f).xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return methods(f).xShmMap(real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return methods(f).xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { methods(f).xShmBarrier(real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return methods(f).xShmUnmap(real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return methods(f).xFetch(real(f), offset, amount, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return methods(f).xUnfetch(real(f), offset, page);
    },
};

int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
    sqlite3_vfs* realVfs = disk->realVfs();
    File& wrapped = of(file);
    // The disk is kept in each file because the file methods get no VFS argument to find it by.
    wrapped.disk = disk;
    const int rc = realVfs->xOpen(realVfs, name, wrapped.real(), flags, outFlags);
    // A file the real system could not open has no methods, and SQLite closes none.
    wrapped.base.pMethods = wrapped.real()->pMethods ? &kMethods : nullptr;
    // The forwarding above knows version 3 of the methods only.
    assert(!wrapped.real()->pMethods || wrapped.real()->pMethods->iVersion >= 3);
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the real system's limits and function pointers for whatever is not replaced
    // below.
    vfs_ = *real_;
    vfs_.zName = "latchkey-faulty-disk";
    // SQLite allocates this many bytes per open file: the header, two pointers or 16 bytes on a
    // 64-bit build, followed by what the real system asks for.
    vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = open;
    // The real file system's other calls (delete, access, names, time) take the real one.
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) {
        // The copy's pAppData now points to this object, so the call is passed on with the real
        // VFS and its own data.
        auto* r = static_cast<FaultyDisk*>(v->pAppData)->real_;
        return r->xDelete(r, name, sync);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        auto* r = static_cast<FaultyDisk*>(v->pAppData)->real_;
        return r->xAccess(r, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
        auto* r = static_cast<FaultyDisk*>(v->pAppData)->real_;
        return r->xFullPathname(r, name, n, out);
    };
    // The 1 makes it the default. SQLite keeps the address of vfs_, so the object must stay where
    // it is while registered.
    sqlite3_vfs_register(&vfs_, 1);
}

// Files opened through this disk keep a pointer to it, so stores must be closed before it goes.
// The real system is then made the default again.
FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

int FaultyDisk::refusal() {
    switch (fault_) {
        case Fault::None:
            return SQLITE_OK;
        case Fault::Full:
            ++refused_;
            return SQLITE_FULL;
        case Fault::Failing:
            ++refused_;
            return SQLITE_IOERR_WRITE;
    }
    // Reached only with a value outside the enum, and lets the write through.
    return SQLITE_OK;
}

}  // namespace lk::test
