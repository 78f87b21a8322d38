#pragma once

// Kills this process at a chosen point of its saving: the helper's own write, fdatasync, fsync,
// linkat and rename stand in for the C library's (Qt's calls reach them too). Points are counted
// just before and just after each such call that touches a regular file or a directory, so a
// save's effects on the disk can be cut off at every step, the same way on every run.
namespace crashpoints {

// Dies by SIGKILL on reaching point n (1 is the first); 0 never.
void killAt(int n);

// Makes every flock() fail with the error, as on a network file system without locks; 0 never.
void failFlock(int error);

} // namespace crashpoints
