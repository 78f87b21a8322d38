#include "RecordLock.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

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

// Everything but the making of the folder and its removal when nothing was held.
Attempt lockIn(Fd dir, const QByteArray& lockName, QStringList& made) {
    Attempt a;
    auto blocked = [&a](const place::Status& st) {
        a.result = Attempt::Blocked;
        a.found = place::whatIs(st);
        return std::move(a);
    };
    for (int i = 0; i < kTries; ++i) {
        // Looked at first, so that a pipe or a device is never even opened.
        if (const auto st = place::statusOf(dir.get(), lockName.constData()); st && !isPlayersFile(*st))
            return blocked(*st);
        constexpr int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        Fd file(::openat(dir.get(), lockName.constData(), O_RDWR | flags, 0644));
        // A lock file the player made read-only locks as well; a network file system only for writing.
        if (!file.ok() && errno == EACCES)
            file = Fd(::openat(dir.get(), lockName.constData(), O_RDONLY | flags, 0644));
        if (!file.ok()) {
            // What came between the look and the open counts as if it had been there before.
            const auto st = place::statusOf(dir.get(), lockName.constData());
            if (st && !isPlayersFile(*st))
                return blocked(*st);
            return a;
        }
        const auto locked = place::statusOf(file.get(), "");
        if (!locked)
            return a;
        if (!isPlayersFile(*locked))
            return blocked(*locked);
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                a.result = Attempt::Busy;
            return a;
        }
        const auto now = place::statusOf(dir.get(), lockName.constData());
        if (now && now->id == locked->id) {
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
