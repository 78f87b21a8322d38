#include "DataFormat.h"
#include "DataPlace.h"
#include "ruvo.h"
#include "ui/desktop/Desktop.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace ruvo {

namespace {

using place::Entry;
using place::Kind;

// The record this run plays on, as the game found it at start and as each save left it.
std::optional<Entry> g_record;
// Decided when the record was locked; empty while nothing is locked.
QString g_lockedPath;
std::unique_ptr<QLockFile> g_lock;

LoadResult fileError() {
    ui::desktop().msgBox(u"ファイル(data.dat)が壊れています"_s, u"ファイルエラー"_s,
                         ui::MsgStyle::Exclamation);
    return LoadResult::Fatal;
}

LoadResult startFresh() {
    resetProgress();
    ui::desktop().msgBox(u"ルヴォるをダウンロードしていただき誠にありがとうございます"_s, u"ウエルカム!!"_s,
                         ui::MsgStyle::Info);
    SaveData();
    return LoadResult::FreshInstall;
}

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    // Closes now, for its result: a file system may report a failed write only here.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& text) {
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

struct Head {
    QByteArray bytes;
    bool whole = false; // the file ended within bytes
};

// The start of the plain file that was checked, as much of it as the 81 lines need and never more
// than the read limit. Nothing else is opened: a named pipe would block, a device would never end.
std::optional<Head> readHead(const Entry& entry) {
    const Fd folder(place::openFolder(entry));
    if (!folder.ok())
        return std::nullopt;
    const Fd file(::openat(folder.get(), QFile::encodeName(entry.name).constData(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // It may have changed since it was looked at.
    const std::optional<place::Status> st = file.ok() ? place::statusOf(file.get(), "") : std::nullopt;
    if (!st || !S_ISREG(st->mode) || st->id != entry.fileId)
        return std::nullopt;
    format::HeadReader reader;
    bool ended = false;
    while (!ended && reader.wantsMore()) {
        char chunk[4096];
        const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        ended = n == 0;
        reader.append(QByteArrayView(chunk, n));
    }
    return Head{.bytes = reader.bytes(), .whole = reader.whole(ended)};
}

// A save killed before its rename leaves its temporary file behind, under a name only saves use.
void removeLeftover(const Entry& record) {
    const Fd folder(place::openFolder(record));
    if (!folder.ok())
        return;
    const QByteArray name = QFile::encodeName(place::savingName(record.name));
    const std::optional<place::Status> st = place::statusOf(folder.get(), name.constData());
    if (st && !S_ISDIR(st->mode))
        ::unlinkat(folder.get(), name.constData(), 0);
}

// Why a save was not made, for the box.
struct SaveError {
    QString reason;
};

SaveError systemError(int error) {
    return {QString::fromLocal8Bit(std::strerror(error))};
}

SaveError replacedError() {
    return {u"ゲームの開始後に別のものに置き換えられたため、上書きしませんでした。"_s};
}

// What stands at the record's name now: its identity and mode, or nothing.
struct Found {
    bool exists = false;
    place::FileId id;
    mode_t mode = 0;
    bool plain = false;
};

std::optional<Found> lookAt(int folder, const QByteArray& name) {
    const std::optional<place::Status> st = place::statusOf(folder, name.constData());
    if (!st)
        return errno == ENOENT ? std::optional<Found>(Found{}) : std::nullopt;
    return Found{.exists = true, .id = st->id, .mode = st->mode, .plain = S_ISREG(st->mode)};
}

// Whether what stands there now may be replaced: the very file checked at start (or written by the
// last save), or nothing at all.
bool isTheCheckedFile(const Found& found, const Entry& record) {
    return !found.exists || (found.plain && record.fileId && found.id == *record.fileId);
}

// Writes text to a temporary file beside the record and renames it over the record, so that at every
// moment the name holds the old record or the new one. On success the record names the new file.
std::optional<SaveError> replaceRecord(Entry& record, const QByteArray& text) {
    if (record.kind == Kind::Refused)
        return SaveError{u"通常のファイルではないため、書き込みませんでした。"_s};
    // The player's data directory is made with the first save that goes there.
    if (record.path == userDataDir() + u"data.dat"_s && !QDir().mkpath(record.folder))
        return systemError(errno);
    bool moved = false;
    const Fd folder(place::openFolder(record, &moved));
    if (!folder.ok())
        return moved ? replacedError() : systemError(errno);
    const QByteArray name = QFile::encodeName(record.name);
    const QByteArray saving = QFile::encodeName(place::savingName(record.name));

    const std::optional<Found> before = lookAt(folder.get(), name);
    if (!before)
        return systemError(errno);
    if (!isTheCheckedFile(*before, record))
        return replacedError();
    // A file the player made read-only is not replaced behind their back.
    if (before->exists && ::faccessat(folder.get(), name.constData(), W_OK, AT_EACCESS) != 0)
        return systemError(errno);

    // Created anew, never through a link or into a file someone left there.
    ::unlinkat(folder.get(), saving.constData(), 0);
    Fd file(::openat(folder.get(), saving.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     0666));
    if (!file.ok())
        return systemError(errno);
    auto fail = [&](int error) {
        ::unlinkat(folder.get(), saving.constData(), 0);
        return systemError(error);
    };
    std::optional<place::Status> written;
    if ((before->exists && ::fchmod(file.get(), before->mode & 07777) != 0) || !writeAll(file.get(), text) ||
        ::fsync(file.get()) != 0 || !(written = place::statusOf(file.get(), "")) || !file.close())
        return fail(errno);

    // Looked at again just before the rename, which replaces the name itself and never follows it.
    const std::optional<Found> now = lookAt(folder.get(), name);
    if (!now)
        return fail(errno);
    if (!isTheCheckedFile(*now, record)) {
        ::unlinkat(folder.get(), saving.constData(), 0);
        return replacedError();
    }
    int renamed = -1;
    if (!now->exists) {
        // Nothing there: anything that appears meanwhile is left alone.
        renamed =
            ::renameat2(folder.get(), saving.constData(), folder.get(), name.constData(), RENAME_NOREPLACE);
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS))
            renamed = ::renameat(folder.get(), saving.constData(), folder.get(), name.constData());
    } else {
        renamed = ::renameat(folder.get(), saving.constData(), folder.get(), name.constData());
    }
    if (renamed != 0)
        return fail(errno);
    // Makes the rename survive a power cut.
    ::fsync(folder.get());
    record.kind = Kind::File;
    record.fileId = written->id;
    return std::nullopt;
}

} // namespace

void forgetRecord() {
    g_record.reset();
    g_lockedPath.clear();
    g_lock.reset();
}

bool lockRecord() {
    const place::Place p = place::choose();
    g_lockedPath = p.record.path;
    // A record the game cannot read ends it at start anyway.
    if (p.record.kind == Kind::Refused || (p.startFrom && p.startFrom->kind == Kind::Refused))
        return true;
    if (p.record.path == userDataDir() + u"data.dat"_s)
        QDir().mkpath(p.record.folder);
    auto lock = std::make_unique<QLockFile>(p.record.folder + u'/' + place::lockName(p.record.name));
    // A game may run for days: only a lock whose game is gone is stale, never an old one.
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    // A lock file that names no game (one killed while it wrote it) is taken over; a game that
    // holds its lock keeps it locked, so that removing it fails.
    if (!locked && lock->error() == QLockFile::LockFailedError &&
        !lock->getLockInfo(nullptr, nullptr, nullptr) && lock->removeStaleLockFile())
        locked = lock->tryLock(0);
    if (locked) {
        g_lock = std::move(lock);
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        ui::desktop().msgBox(u"ルヴォるはすでに起動しています。"_s, u"ルヴォる"_s, ui::MsgStyle::Exclamation);
        return false;
    }
    // No lock can be made where the record lies (a folder the player may not write): no save can go
    // there either, so no other copy could overwrite this one's progress.
    return true;
}

bool SaveData() {
    Entry record = g_record ? *g_record : place::choose(g_lockedPath).record;
    const std::optional<SaveError> error = replaceRecord(record, format::writeRecord(progress));
    if (!error) {
        g_record = record;
        return true;
    }
    ui::desktop().msgBox(
        u"データを保存できませんでした。\n%1\n%2"_s.arg(QDir::toNativeSeparators(record.path), error->reason),
        u"ファイルエラー"_s, ui::MsgStyle::Exclamation);
    return false;
}

LoadResult LoadData() {
    const place::Place p = place::choose(g_lockedPath);
    g_record = p.record;
    if (p.record.kind != Kind::Refused)
        removeLeftover(p.record);
    // Progress that cannot be saved beside the program lives in the player's data directory; a
    // data.dat beside the program is read once, as the record that starts it.
    const bool firstMove = p.record.kind == Kind::Missing && p.startFrom;
    const Entry& from = firstMove ? *p.startFrom : p.record;
    if (from.kind == Kind::Missing)
        return startFresh();
    if (from.kind == Kind::Refused)
        return fileError();
    const std::optional<Head> head = readHead(from);
    if (!head)
        return fileError();
    const format::ReadResult read = format::readFile(head->bytes, head->whole);
    switch (read.kind) {
    case format::FileKind::Fresh:
        return startFresh();
    case format::FileKind::Broken:
        return fileError();
    case format::FileKind::Record:
        break;
    }
    // The record changes only when every line could be read.
    progress = read.progress;
    if (firstMove)
        SaveData();
    return LoadResult::Loaded;
}

} // namespace ruvo
