#include "LockHolders.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ruvo::lock {

namespace {

struct Entry {
    qint64 pid = 0;
    bool sameDevice = false;
};

// The flock() holders of the file in the table; a line reads
//   "3: FLOCK  ADVISORY  WRITE 4711 08:02:131090 0 EOF"
// with the device's major and minor number in hex. A line "3: -> FLOCK ..." is a process waiting,
// not holding. Some file systems (btrfs, overlays) show another device number than stat() gives:
// the inode number alone is matched there.
QList<Entry> flockHolders(const QByteArray& table, const place::FileId& file) {
    QList<Entry> holders;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || f[1] != "FLOCK")
            continue;
        const QList<QByteArray> where = f[5].split(':');
        bool ok[4] = {};
        const qint64 pid = f[4].toLongLong(&ok[0]);
        if (where.size() != 3)
            continue;
        const unsigned major = where[0].toUInt(&ok[1], 16);
        const unsigned minor = where[1].toUInt(&ok[2], 16);
        const qulonglong ino = where[2].toULongLong(&ok[3]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || ino != file.ino)
            continue;
        holders << Entry{pid, makedev(major, minor) == file.dev};
    }
    if (std::any_of(holders.cbegin(), holders.cend(), [](const Entry& e) { return e.sameDevice; }))
        holders.removeIf([](const Entry& e) { return !e.sameDevice; });
    return holders;
}

std::optional<uid_t> ownerOfProcess(qint64 pid) {
    struct stat st {};
    if (::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

} // namespace

Holder holderIn(const QByteArray& table, const place::FileId& file,
                const std::function<std::optional<uid_t>(qint64 pid)>& ownerOf) {
    bool other = false;
    for (const Entry& e : flockHolders(table, file)) {
        // A holder that is gone, or in a pid namespace this one cannot see, shows as 0.
        const std::optional<uid_t> owner = e.pid > 0 ? ownerOf(e.pid) : std::nullopt;
        if (owner && *owner == ::geteuid())
            return Holder::Player;
        other = other || owner.has_value();
    }
    return other ? Holder::Other : Holder::Unknown;
}

Holder holderOf(const place::FileId& file) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return Holder::Unknown;
    return holderIn(locks.readAll(), file, ownerOfProcess);
}

} // namespace ruvo::lock
