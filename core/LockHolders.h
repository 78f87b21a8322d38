#pragma once

#include "DataPlace.h"

#include <QByteArray>

#include <functional>
#include <optional>

// Who holds a lock on a file. flock() says only that someone does; the kernel's table of locks,
// /proc/locks, names the process that took each lock, with the device and inode number of its file.
// The user a process runs as owns its folder in /proc.
namespace ruvo::lock {

enum class Holder {
    Player,  // a process of the user running the game
    Other,   // only processes of other users
    Unknown, // the table names no process this one can see (another machine, another pid namespace)
};

Holder holderOf(const place::FileId& file);

// The same for a table read elsewhere (tests): its text, and the owner of a process, nullopt when
// this one cannot see it.
Holder holderIn(const QByteArray& table, const place::FileId& file,
                const std::function<std::optional<uid_t>(qint64 pid)>& ownerOf);

} // namespace ruvo::lock
