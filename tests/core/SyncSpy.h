#pragma once

#include <functional>

// Watches this process's fsync() calls on directories and its exchanges of two names: the test
// executable's own fsync and renameat2 stand in for the C library's, tell the watcher and then do
// the call for real.
namespace syncspy {

// Called with the directory's descriptor before it is synced; null when nobody watches.
inline std::function<void(int fd)> onDirectorySync;
// Called before renameat2 exchanges two names in the folder dirfd; null when nobody watches.
inline std::function<void(int dirfd)> beforeExchange;

} // namespace syncspy
