/*
 * Replaces the C library's write, fdatasync, fsync, linkat, rename, renameat, renameat2 and flock
 * with same-named C functions that forward to the next definition, found through dlsym with
 * RTLD_NEXT. While a kill point is set, each forwarded call passes a counted point before and
 * after it, and the point whose count equals the target raises SIGKILL. Three globals hold the
 * target, the count and the flock error, and killAt resets the count so that each arming starts
 * again from point 1.
 */
#include "CrashPoints.h"

#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_killAt = 0;
int g_flockError = 0;
int g_passed = 0;

void point() {
    // With killAt(3), a write counts points 1 and 2, and the next counted call dies at point 3
    // before it runs.
    if (g_killAt > 0 && ++g_passed == g_killAt)
        raise(SIGKILL);
}

bool onDisk(int fd) {
    struct stat st {};
    // Pipes, terminals and descriptors whose fstat fails are not counted, so a child's output
    // lines leave the count alone.
    return g_killAt > 0 && fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

template <class F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Runs a call between two points.
template <class Call> auto between(bool counted, Call call) {
    if (counted)
        point();
    const auto result = call();
    if (counted)
        point();
    return result;
}

} // namespace

namespace crashpoints {

void killAt(int n) {
    g_killAt = n;
    g_passed = 0;
}

void failFlock(int error) {
    g_flockError = error;
}

} // namespace crashpoints

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto f = real<ssize_t (*)(int, const void*, size_t)>("write");
    return between(onDisk(fd), [&] { return f(fd, data, size); });
}

int fdatasync(int fd) {
    static const auto f = real<int (*)(int)>("fdatasync");
    return between(onDisk(fd), [&] { return f(fd); });
}

int fsync(int fd) {
    static const auto f = real<int (*)(int)>("fsync");
    return between(onDisk(fd), [&] { return f(fd); });
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static const auto f = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    // Link and rename calls are counted whatever their paths name, since they take no descriptor
    // to check.
    return between(g_killAt > 0, [&] { return f(fromDir, from, toDir, to, flags); });
}

int rename(const char* from, const char* to) {
    static const auto f = real<int (*)(const char*, const char*)>("rename");
    return between(g_killAt > 0, [&] { return f(from, to); });
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto f = real<int (*)(int, const char*, int, const char*)>("renameat");
    return between(g_killAt > 0, [&] { return f(fromDir, from, toDir, to); });
}

int flock(int fd, int operation) {
    static const auto f = real<int (*)(int, int)>("flock");
    if (g_flockError == 0)
        return f(fd, operation);
    errno = g_flockError;
    return -1;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const auto f = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return between(g_killAt > 0, [&] { return f(fromDir, from, toDir, to, flags); });
}

} // extern "C"
