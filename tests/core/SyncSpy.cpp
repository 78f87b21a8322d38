#include "SyncSpy.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (syncspy::onDirectorySync && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        syncspy::onDirectorySync(fd);
    return real(fd);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned);
    static const auto real = reinterpret_cast<Renameat2>(dlsym(RTLD_NEXT, "renameat2"));
    if (syncspy::beforeExchange && (flags & RENAME_EXCHANGE))
        syncspy::beforeExchange(toDir);
    return real(fromDir, from, toDir, to, flags);
}
