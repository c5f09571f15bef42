/*
 * Puts a thin SQLite VFS in front of the default one, so tests can make storage calls fail on
 * demand. The constructor registers it as the default. From then on Open gives each file a block
 * holding our header followed by the real file's own state, and installs kMethods on it. Calls on
 * that file come back through those methods, which look at the fault switches on the shared
 * FaultyDisk and either return an SQLite error code or forward to the real file. The switches are
 * read at the time of the call, so most faults also reach files that are already open.
 */
#include "tests/engine/storage/FaultyDisk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <unistd.h>

namespace prefs_test {
namespace {

/// An open file of the faulty disk: ours in front, the real file system's behind it.
struct FaultyFile {
    // Must stay the first member: SQLite only knows the sqlite3_file pointer, and Self casts that
    // same address back to a FaultyFile.
    sqlite3_file base;
    FaultyDisk* disk;
    const char* name;  // SQLite keeps it valid until the file is closed; null for temporary files
    int flags;
};

// Rounds the header size up to a multiple of 16 so the real file's state behind it is suitably
// aligned: 32 stays 32, while 40 would become 48.
constexpr size_t kRealOffset = (sizeof(FaultyFile) + 15) & ~size_t(15);

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset); }
FaultyFile* Self(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }
FaultyDisk* DiskOf(sqlite3_vfs* vfs) { return static_cast<FaultyDisk*>(vfs->pAppData); }
sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return DiskOf(vfs)->Real(); }

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

int Close(sqlite3_file* file) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (Self(file)->disk->unreadable) return SQLITE_IOERR_READ;
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    FaultyDisk* disk = Self(file)->disk;
    if (disk->full) return SQLITE_FULL;
    // The end of the write is what counts, per file. With a limit of 65536, 4096 bytes at offset
    // 61440 end exactly on it and pass; the same write at 65536 is refused. Overwriting below the
    // limit still works.
    if (long long limit = disk->fileLimit; limit > 0 && offset + amount > limit) return SQLITE_FULL;
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = RealOf(file);
    // Forwarded even when the disk is full, since cutting a file back takes no room.
    return real->pMethods->xTruncate(real, size);
}

int Sync(sqlite3_file* file, int flags) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xSync(real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xFileSize(real, size);
}

int Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xLock(real, level);
}

int Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xUnlock(real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xCheckReservedLock(real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = RealOf(file);
    // Growing the file ahead of its writes needs room too.
    if (op == SQLITE_FCNTL_SIZE_HINT && Self(file)->disk->full) return SQLITE_FULL;
    return real->pMethods->xFileControl(real, op, arg);
}

int SectorSize(sqlite3_file* file) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xSectorSize(real);
}

int DeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    FaultyFile* self = Self(file);
    sqlite3_file* real = RealOf(file);
    *out = nullptr;
    // Shared-memory methods exist only from version 2 of the method table; in an older table the
    // pointer must not be read.
    if (real->pMethods->iVersion < 2) return SQLITE_IOERR;
    // The shared index is a file next to the database: a read-only folder cannot make it.
    if (self->disk->readOnlyFolders && self->name && !Exists(std::string(self->name) + "-shm")) return SQLITE_CANTOPEN;
    if (extend && self->disk->full) {
        // A region already there can be used; a new one needs room.
        int rc = real->pMethods->xShmMap(real, region, size, 0, out);
        // With extend passed as 0, a missing region is not an error: the real call returns
        // SQLITE_OK and leaves the pointer null. The caller asked for a region to be made, so that
        // null has to become an error below.
        if (rc != SQLITE_OK) return rc;
        return *out ? SQLITE_OK : SQLITE_IOERR_SHMSIZE;
    }
    return real->pMethods->xShmMap(real, region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = RealOf(file);
    real->pMethods->xShmBarrier(real);
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = RealOf(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

// No memory-mapped pages: every read goes through Read, where the faults are.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // SQLITE_OK with a null pointer tells SQLite that no mapping is available, and it falls back
    // to xRead.
    return SQLITE_OK;
}

// Fetch never hands out a page, so there is nothing to release.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, so the order must match sqlite3_io_methods. Version 3 is what makes SQLite
// look at the shared-memory and fetch entries.
const sqlite3_io_methods kMethods = {
    3,        Close,   Read,      Write,     Truncate,   Sync,    FileSize,
    Lock,     Unlock,  CheckReservedLock,    FileControl,         SectorSize,
    DeviceCharacteristics,        ShmMap,    ShmLock,    ShmBarrier,
    ShmUnmap, Fetch,   Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyDisk* disk = DiskOf(vfs);
    FaultyFile* self = Self(file);
    // szOsFile spans both our header and the real file's state. Clearing it all leaves both
    // pMethods null, so SQLite does not call xClose on a file refused before the real open.
    std::memset(file, 0, vfs->szOsFile);
    self->disk = disk;
    self->name = name;
    // Only creation is refused: a file that already exists opens even with the create flag, and
    // temporary files without a name pass.
    if (name && disk->readOnlyFolders && (flags & SQLITE_OPEN_CREATE) && !Exists(name)) return SQLITE_CANTOPEN;
    // Limited to the main database, so the log and journals keep their flags. The read-write and
    // create bits must go, because they contradict a read-only open.
    if (name && disk->readOnlyFiles && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    self->flags = flags;
    sqlite3_vfs* real = RealVfs(vfs);
    // The real open gets the changed flags and fills outFlags from its own result, which is how
    // SQLite learns that the database is read-only.
    int rc = real->xOpen(real, name, RealOf(file), flags, outFlags);
    // SQLite closes a file whose methods are set, failed or not; ours then close the real one.
    self->base.pMethods = RealOf(file)->pMethods ? &kMethods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (DiskOf(vfs)->readOnlyFolders) return SQLITE_IOERR_DELETE;
    // The real VFS is passed as the first argument, here and in the forwards below, because its
    // functions expect their own object and not ours.
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}

void* DlOpen(sqlite3_vfs* vfs, const char* name) { return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name); }
void DlError(sqlite3_vfs* vfs, int size, char* out) { RealVfs(vfs)->xDlError(RealVfs(vfs), size, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { RealVfs(vfs)->xDlClose(RealVfs(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return RealVfs(vfs)->xSleep(RealVfs(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

}  // namespace

// Looks up the current default before registering this one; afterwards the same lookup would find
// this object and calls would forward to themselves.
FaultyDisk::FaultyDisk() : real_(sqlite3_vfs_find(nullptr)) {
    EXPECT_NE(real_, nullptr) << "SQLite has no default file system";
    if (!real_) return;
    // Version 2 is the first with xCurrentTimeInt64. The system-call hooks of version 3 are not
    // offered and stay null.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per file, so it has to cover the offset of the real state
    // plus its size.
    vfs_.szOsFile = int(kRealOffset) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "faulty-disk";
    // DiskOf gets the object back from here, so it must stay at this address while registered.
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so connections opened without naming a VFS go through it.
    EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
}

FaultyDisk::~FaultyDisk() {
    // Without a real file system the constructor returned before registering, so there is nothing
    // to undo.
    if (!real_) return;
    // The old default is restored first, because unregistering the current default lets SQLite
    // pick any other. Connections opened through this disk must be closed by now, as they still
    // point to vfs_.
    sqlite3_vfs_register(real_, 1);
    sqlite3_vfs_unregister(&vfs_);
}

}  // namespace prefs_test
