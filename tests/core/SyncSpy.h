#pragma once

#include <functional>

// Watches this process's fsync() calls on directories and its exchanges of two names, and fails a
// call of the file system once where a test asks: the test executable's own fsync, renameat2,
// linkat, statx and flock stand in for the C library's, tell the watcher and then do the call for
// real.
namespace syncspy {

// Called with the directory's descriptor before it is synced; null when nobody watches.
inline std::function<void(int fd)> onDirectorySync;
// Called before renameat2 exchanges two names in the folder dirfd; null when nobody watches.
inline std::function<void(int dirfd)> beforeExchange;

// The errno the next such call fails with instead of being made, once; 0 for none.
inline int failLinkat = 0;
inline int failExchange = 0; // renameat2 with RENAME_EXCHANGE
inline int failStatx = 0;
inline int failFlock = 0;

// Numbers files as FAT and exFAT do: a file no descriptor of this process holds gets a new inode
// number at each forget(), as when it leaves the kernel's cache; a held one keeps its number.
void numberAsFat(bool on);
void forget();

} // namespace syncspy
