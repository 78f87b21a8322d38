#include "RecordLock.h"
#include "LockHolders.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ruvo::lock {

namespace {

bool isPlayersFile(const place::Status& st) {
    return S_ISREG(st.mode) && st.uid == ::geteuid();
}

// A game that ends removes its lock file: one opened just before that is locked in vain, so the
// name must still lead to the file locked. Tried a few times, each without waiting.
constexpr int kTries = 3;

void removeEmptyFolders(const QStringList& made) {
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        if (::rmdir(QFile::encodeName(*it).constData()) != 0)
            break;
    }
}

// Opens the lock file, making it if it is not there; `made` tells which. A lock file the player
// made read-only locks as well; a network file system locks one only for writing.
Fd openLock(int dir, const QByteArray& name, bool* made) {
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Fd file(::openat(dir, name.constData(), O_RDWR | O_CREAT | O_EXCL | flags, 0600));
    *made = file.ok();
    if (file.ok() || errno != EEXIST)
        return file;
    file = Fd(::openat(dir, name.constData(), O_RDWR | flags));
    if (!file.ok() && errno == EACCES)
        file = Fd(::openat(dir, name.constData(), O_RDONLY | flags));
    return file;
}

// Whether the name still leads to the file.
bool stillThere(int dir, const QByteArray& name, const place::FileId& id) {
    const auto now = place::statusOf(dir, name.constData());
    return now && now->id == id;
}

// Everything but the making of the folder and its removal when nothing was held.
Attempt lockIn(Fd dir, const QByteArray& lockName, QStringList& made) {
    Attempt a;
    auto blocked = [&a](const QString& found) {
        a.result = Attempt::Blocked;
        a.found = found;
        return std::move(a);
    };
    for (int i = 0; i < kTries; ++i) {
        // Looked at first, so that a pipe or a device is never even opened.
        if (const auto st = place::statusOf(dir.get(), lockName.constData()); st && !isPlayersFile(*st))
            return blocked(place::whatIs(*st));
        bool madeNow = false;
        Fd file = openLock(dir.get(), lockName, &madeNow);
        if (!file.ok()) {
            const int openError = errno;
            // What came between the look and the open counts as if it had been there before.
            const auto st = place::statusOf(dir.get(), lockName.constData());
            if (st && !isPlayersFile(*st))
                return blocked(place::whatIs(*st));
            // The player's own file that they may not open (mode 000) is no lock either.
            if (st)
                return blocked(u"開けないファイル"_s);
            if (openError == ENOENT)
                continue; // a game that ended took it away just now
            return a;
        }
        const auto locked = place::statusOf(file.get(), "");
        if (!locked)
            return a;
        if (!isPlayersFile(*locked))
            return blocked(place::whatIs(*locked));
        // A lock file others could open (an older version made them so) is closed to them from now
        // on; a hold they took before stays theirs, on a file that is no longer the lock.
        const bool openToOthers = (locked->mode & 077) != 0;
        if (openToOthers && !madeNow)
            ::fchmod(file.get(), locked->mode & 0700);
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error != EWOULDBLOCK) {
                if (madeNow && stillThere(dir.get(), lockName, locked->id))
                    ::unlinkat(dir.get(), lockName.constData(), 0);
                a.result = Attempt::Failed;
                a.error = error;
                return a;
            }
            // Only the player's own processes can have opened a lock file of mode 0600 (and root's):
            // a holder this game cannot see there is taken for a copy of the game.
            const Holder holder = holderOf(locked->id);
            const bool others = holder == Holder::Other || (holder == Holder::Unknown && openToOthers);
            if (!others) {
                a.result = Attempt::Busy;
                return a;
            }
            // Someone else's hold keeps their file: the name goes to a new lock of the player's.
            if (stillThere(dir.get(), lockName, locked->id))
                ::unlinkat(dir.get(), lockName.constData(), 0);
            continue;
        }
        if (stillThere(dir.get(), lockName, locked->id)) {
            a.result = Attempt::Held;
            a.lock = std::make_unique<RecordLock>(std::move(dir), std::move(file), lockName, locked->id,
                                                  std::move(made));
            return a;
        }
    }
    a.result = Attempt::Busy;
    return a;
}

} // namespace

RecordLock::RecordLock(Fd folder, Fd file, QByteArray name, place::FileId id, QStringList madeFolders)
    : m_folder(std::move(folder)), m_file(std::move(file)), m_name(std::move(name)), m_id(id),
      m_madeFolders(std::move(madeFolders)) {}

RecordLock::~RecordLock() {
    const std::optional<place::Status> st = place::statusOf(m_folder.get(), m_name.constData());
    if (st && st->id == m_id)
        ::unlinkat(m_folder.get(), m_name.constData(), 0);
    m_file.close();
    m_folder.close();
    // Only empty folders go: one that holds anything stays.
    removeEmptyFolders(m_madeFolders);
}

Attempt take(const QString& folder, const QString& name, bool makeFolder) {
    QStringList made;
    Attempt a;
    if (!makeFolder || place::makeFolder(folder, &made) == 0) {
        Fd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.ok())
            a = lockIn(std::move(dir), QFile::encodeName(place::lockName(name)), made);
    }
    if (a.result != Attempt::Held)
        removeEmptyFolders(made);
    a.path = folder + u'/' + place::lockName(name);
    return a;
}

} // namespace ruvo::lock
