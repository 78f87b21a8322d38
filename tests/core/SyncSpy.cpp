#include "SyncSpy.h"

#include <dlfcn.h>
#include <sys/stat.h>

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (syncspy::onDirectorySync && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        syncspy::onDirectorySync(fd);
    return real(fd);
}
