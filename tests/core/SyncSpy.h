#pragma once

#include <functional>

// Watches this process's fsync() calls on directories: the test executable's own fsync stands in
// for the C library's, tells the watcher and then syncs for real.
namespace syncspy {

// Called with the directory's descriptor before it is synced; null when nobody watches.
inline std::function<void(int fd)> onDirectorySync;

} // namespace syncspy
