/*
 * Replaces fsync, renameat2, linkat, flock and statx for the test executable: each finds the
 * library's own function with dlsym(RTLD_NEXT), calls a test's hook or fails once with a test's
 * errno, and otherwise forwards the call. The one-shot failures share a rule through failing,
 * which clears the errno it uses. numberAsFat, forget and statx share g_round and g_kept: statx
 * adds a million times the round in which a file was first seen to its inode number, and forget
 * starts a new round and drops the files no descriptor holds, so only those get a new number.
 */
#include "SyncSpy.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <map>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Each wrapper keeps this pointer in a function-local static, so the lookup happens once.
template <class F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using Statx = int (*)(int, const char*, int, unsigned, struct statx*);

// Takes the error a test asked for, once.
bool failing(int& error) {
    // A zero errno means no failure was asked for.
    if (error == 0)
        return false;
    errno = error;
    // Cleared so that only the next call fails; the call after it goes through.
    error = 0;
    return true;
}

// The files the kernel keeps, as FAT numbers them: each by the round of forgetting it came in.
bool g_fat = false;
// Counts the forget calls since numberAsFat.
unsigned g_round = 0;
// Keyed by device and inode; try_emplace keeps the first round, so a file keeps its number until
// forget drops it.
std::map<std::pair<dev_t, ino_t>, unsigned> g_kept;

// Whether a descriptor of this process holds the file.
bool held(dev_t dev, ino_t ino) {
    // The library's statx, so scanning descriptors neither consumes failStatx nor renumbers files.
    static const auto realStatx = real<Statx>("statx");
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd"))
                                   .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct statx sx {};
        const int n = fd.fileName().toInt();
        // With an empty path and AT_EMPTY_PATH, statx describes the open descriptor itself.
        if (realStatx(n, "", AT_EMPTY_PATH, STATX_INO, &sx) == 0 &&
            makedev(sx.stx_dev_major, sx.stx_dev_minor) == dev && sx.stx_ino == ino)
            return true;
    }
    return false;
}

} // namespace

// Resets the round and the map so that numbering starts afresh.
void syncspy::numberAsFat(bool on) {
    g_fat = on;
    g_round = 0;
    g_kept.clear();
}

void syncspy::forget() {
    ++g_round;
    // A dropped file re-enters the map at its next statx under the new round, and so gets a new
    // number.
    std::erase_if(g_kept, [](const auto& kept) { return !held(kept.first.first, kept.first.second); });
}

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto f = real<Fsync>("fsync");
    struct stat st {};
    // Only descriptors of directories reach the watcher.
    if (syncspy::onDirectorySync && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        syncspy::onDirectorySync(fd);
    return f(fd);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned);
    static const auto f = real<Renameat2>("renameat2");
    // The watcher is told before the failure check, so it also sees exchanges that fail.
    if (syncspy::beforeExchange && (flags & RENAME_EXCHANGE))
        syncspy::beforeExchange(toDir);
    if ((flags & RENAME_EXCHANGE) && failing(syncspy::failExchange))
        return -1;
    return f(fromDir, from, toDir, to, flags);
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    using Linkat = int (*)(int, const char*, int, const char*, int);
    static const auto f = real<Linkat>("linkat");
    if (failing(syncspy::failLinkat))
        return -1;
    return f(fromDir, from, toDir, to, flags);
}

extern "C" int flock(int fd, int operation) {
    using Flock = int (*)(int, int);
    static const auto f = real<Flock>("flock");
    if (failing(syncspy::failFlock))
        return -1;
    return f(fd, operation);
}

extern "C" int statx(int dirfd, const char* path, int flags, unsigned mask, struct statx* buf) {
    static const auto f = real<Statx>("statx");
    if (failing(syncspy::failStatx))
        return -1;
    const int result = f(dirfd, path, flags, mask, buf);
    // For example, a file first seen in round 0 keeps its inode; after a forget that drops it, its
    // next statx falls in round 1 and reports the inode plus 1000000.
    if (result == 0 && g_fat) {
        const auto [kept, added] =
            g_kept.try_emplace({makedev(buf->stx_dev_major, buf->stx_dev_minor), buf->stx_ino}, g_round);
        buf->stx_ino += 1000000ull * kept->second;
    }
    return result;
}
