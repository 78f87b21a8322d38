#pragma once

#include "DataPlace.h"
#include "Fd.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The lock that lets one game at a time play on a record: a plain file beside the record, held with
// a kernel lock for the life of the game. The kernel lets go of it when its game ends in any way, so
// a lock file left by a killed game, or written on another machine, holds nothing; the file's
// content is never read. Only the player may open it (mode 0600); a hold on it by another user
// (possible on a lock file of an older version, which anyone could read) keeps no one out.
namespace ruvo::lock {

class RecordLock {
public:
    RecordLock(Fd folder, Fd file, QByteArray name, place::FileId id, QStringList madeFolders);
    // Removes the lock file (the one it locked, nothing put in its place) and the folders it made
    // for it that are still empty, then lets go.
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

private:
    Fd m_folder;
    Fd m_file;
    QByteArray m_name;
    place::FileId m_id;
    QStringList m_madeFolders;
};

struct Attempt {
    enum Result {
        Held,       // the lock is this game's
        Busy,       // another game holds it
        Blocked,    // something that is no lock of the player's stands at the name
        Failed,     // the kernel would not lock it (a network file system without locks)
        Unavailable // no lock can be made there (a folder the player may not write)
    } result = Unavailable;
    QString path;  // the lock file's
    QString found; // for Blocked: what stands there, see place::whatIs
    int error = 0; // for Failed: the errno of flock()
    std::unique_ptr<RecordLock> lock;
};

// Takes the lock of the record named `name` in `folder` without waiting; makes the folder first when
// `makeFolder` (the player's data directory, made with the first save there anyway).
Attempt take(const QString& folder, const QString& name, bool makeFolder);

} // namespace ruvo::lock
