#include "DataFormat.h"
#include "DataPlace.h"
#include "Fd.h"
#include "RecordLock.h"
#include "SystemError.h"
#include "ruvo.h"
#include "ui/desktop/Desktop.h"

#include <QDir>
#include <QFile>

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
std::unique_ptr<lock::RecordLock> g_lock;
// The record's folder and file, held between saves: some file systems (FAT, exFAT) number a file
// anew once the kernel lets go of it, and the record would no longer pass for the file the game read.
Fd g_pinnedFolder;
Fd g_pinnedFile;

// For what stands at data.dat and is no file, the box says what it is and where.
LoadResult fileError(const Entry& entry = {}) {
    QString text = u"ファイル(data.dat)が壊れています"_s;
    if (!entry.found.isEmpty())
        text += u"\n%1\nここに%2があります。"_s.arg(QDir::toNativeSeparators(entry.path), entry.found);
    ui::desktop().msgBox(text, u"ファイルエラー"_s, ui::MsgStyle::Exclamation);
    return LoadResult::Fatal;
}

// A handle that keeps the file (or folder) in the kernel's hands, if it is the one checked (`id`).
Fd pin(int dirfd, const QString& name, int flags, const std::optional<place::FileId>& id) {
    Fd fd(::openat(dirfd, QFile::encodeName(name).constData(), O_PATH | O_CLOEXEC | flags));
    const std::optional<place::Status> st = fd.ok() ? place::statusOf(fd.get(), "") : std::nullopt;
    return st && id && st->id == *id ? std::move(fd) : Fd();
}

void pinRecord(const Entry& record) {
    // The folder as the game opens it, through the player's link to it; the file itself, never a link.
    g_pinnedFolder = pin(AT_FDCWD, record.folder, O_DIRECTORY, record.folderId);
    g_pinnedFile = g_pinnedFolder.ok() && record.kind == Kind::File
                       ? pin(g_pinnedFolder.get(), record.name, O_NOFOLLOW, record.fileId)
                       : Fd();
}

LoadResult startFresh() {
    resetProgress();
    ui::desktop().msgBox(u"ルヴォるをダウンロードしていただき誠にありがとうございます"_s, u"ウエルカム!!"_s,
                         ui::MsgStyle::Info);
    SaveData();
    return LoadResult::FreshInstall;
}

bool writeAll(int fd, const QByteArray& text) {
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO; // nothing written and no error told: not a stale one in the box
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

QString savingPath(const Entry& record) {
    return QDir::toNativeSeparators(record.folder + u'/' + place::savingName(record.name));
}

// Why no save can be made while something that is not a save's stands at the temporary file's name.
QString savingBlocked(const Entry& record, const place::Status& st) {
    return u"%1 に%2があるため、保存用のファイルを作れません。"_s.arg(savingPath(record), place::whatIs(st));
}

// A save killed before its rename leaves its temporary file behind, under a name only saves use.
// What cannot go from there (a folder, someone else's file) is told at once, not at every save.
void removeLeftover(const Entry& record) {
    const Fd folder(place::openFolder(record));
    if (!folder.ok())
        return;
    const QByteArray name = QFile::encodeName(place::savingName(record.name));
    const std::optional<place::Status> st = place::statusOf(folder.get(), name.constData());
    if (!st || (!S_ISDIR(st->mode) && ::unlinkat(folder.get(), name.constData(), 0) == 0))
        return;
    ui::desktop().msgBox(u"データを保存できません。\n%1\n取り除くまで、進み具合は保存されません。"_s.arg(
                             savingBlocked(record, *st)),
                         u"ファイルエラー"_s, ui::MsgStyle::Exclamation);
}

// Why a save was not made, for the box.
struct SaveError {
    QString reason;
};

SaveError systemError(int error) {
    return {systemReason(error)};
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

// Why the folder of a record in the player's data directory cannot take it.
SaveError folderError(const Entry& record, int error) {
    return {
        u"フォルダ %1 を使えません: %2"_s.arg(QDir::toNativeSeparators(record.folder), systemReason(error))};
}

bool fileSystemLacks(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Gives the new file the record's name where nothing stood when it was last looked at: fails with
// EEXIST if anything appeared since. On success the temporary name is gone.
int nameNewFile(int folder, const QByteArray& saving, const QByteArray& name) {
    if (::linkat(folder, saving.constData(), folder, name.constData(), 0) == 0) {
        ::unlinkat(folder, saving.constData(), 0);
        return 0;
    }
    if (!fileSystemLacks(errno))
        return -1;
    // A file system without hard links (FAT, some network ones).
    if (::renameat2(folder, saving.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!fileSystemLacks(errno))
        return -1;
    // Nor that: the look just before is all the check there is.
    return ::renameat(folder, saving.constData(), folder, name.constData());
}

// Removes the file at `name` if it is the one the game made (`ours`): nothing else ever goes.
void removeIfOurs(int folder, const QByteArray& name, const place::FileId& ours) {
    const std::optional<place::Status> st = place::statusOf(folder, name.constData());
    if (st && st->id == ours)
        ::unlinkat(folder, name.constData(), 0);
}

// How the new file took the record's place.
enum class Placed {
    Done,
    Failed,   // errno says why; the record's name holds what it held
    Replaced, // the name held something else than the checked file: that is back under the name
    Stranded, // the same, and it could not be put back: it lies under strandedName()
};

QByteArray strandedName(const QByteArray& name) {
    return name + ".other";
}

// Puts back what an exchange took out of the record's name (at `saving` now). Whatever comes out
// that is not the game's new file stays: aside under its own name, for the player to see.
Placed undoExchange(int folder, const QByteArray& saving, const QByteArray& name, const place::FileId& ours,
                    Placed outcome) {
    if (::renameat2(folder, saving.constData(), folder, name.constData(), RENAME_EXCHANGE) == 0) {
        const std::optional<place::Status> back = place::statusOf(folder, saving.constData());
        if (back && back->id == ours) {
            ::unlinkat(folder, saving.constData(), 0);
            return outcome;
        }
    }
    // A save's temporary name is cleared at every start: what is not ours must not stay there.
    ::renameat2(folder, saving.constData(), folder, strandedName(name).constData(), RENAME_NOREPLACE);
    return Placed::Stranded;
}

// Puts the new file in the place of the checked one in one step, then makes sure it was the checked
// one that came out; puts it back otherwise. On success the old file is gone.
Placed exchangeFiles(int folder, const QByteArray& saving, const QByteArray& name, const Entry& record,
                     const place::FileId& ours) {
    if (::renameat2(folder, saving.constData(), folder, name.constData(), RENAME_EXCHANGE) != 0) {
        if (!fileSystemLacks(errno))
            return Placed::Failed;
        // A file system that cannot exchange: the look just before is all the check there is.
        return ::renameat(folder, saving.constData(), folder, name.constData()) == 0 ? Placed::Done
                                                                                     : Placed::Failed;
    }
    const std::optional<Found> out = lookAt(folder, saving);
    if (!out) {
        // What came out cannot be told: it goes back, and the box says why, not that it was another.
        const int error = errno;
        const Placed undone = undoExchange(folder, saving, name, ours, Placed::Failed);
        errno = error;
        return undone;
    }
    if (out->exists && isTheCheckedFile(*out, record)) {
        ::unlinkat(folder, saving.constData(), 0);
        return Placed::Done;
    }
    // Something else had taken the name: it gets it back, byte for byte, and the new file goes.
    return undoExchange(folder, saving, name, ours, Placed::Replaced);
}

// What could not go back may be another file or the record itself (after a look that failed).
SaveError strandedError(const Entry& record) {
    return {u"保存の途中でこの名前から取り出したファイルを元に戻せなかったため、%1 に移しました。中身を"
            u"確かめてください。"_s.arg(
                QDir::toNativeSeparators(record.folder + u'/' + record.name + u".other"_s))};
}

// Writes text to a temporary file beside the record and puts it in the record's place, so that at
// every moment the name holds the old record or the new one. On success the record names the new
// file.
std::optional<SaveError> replaceRecord(Entry& record, const QByteArray& text) {
    if (record.kind == Kind::Refused)
        return SaveError{u"通常のファイルではないため、書き込みませんでした。"_s};
    if (record.folderError)
        return folderError(record, record.folderError);
    // The player's data directory is made with the first save that goes there.
    if (record.inDataDir) {
        if (const int error = place::makeFolder(record.folder))
            return folderError(record, error);
    }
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
    if (!file.ok()) {
        const int error = errno;
        const std::optional<place::Status> st = place::statusOf(folder.get(), saving.constData());
        return st && error == EEXIST ? SaveError{savingBlocked(record, *st)} : systemError(error);
    }
    const std::optional<place::Status> written = place::statusOf(file.get(), "");
    if (!written) {
        const int error = errno;
        // Not known to be ours: left for the next start, which clears the name.
        return systemError(error);
    }
    auto fail = [&](int error) {
        removeIfOurs(folder.get(), saving, written->id);
        return error == EEXIST ? replacedError() : systemError(error);
    };
    // Holds the new file from the start, so that it keeps its number once it is the record.
    Fd pinned(::openat(folder.get(), saving.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if ((before->exists && ::fchmod(file.get(), before->mode & 07777) != 0) || !writeAll(file.get(), text) ||
        ::fsync(file.get()) != 0 || !file.close())
        return fail(errno);

    // Looked at again just before the new file takes the name, which is never followed.
    const std::optional<Found> now = lookAt(folder.get(), name);
    if (!now)
        return fail(errno);
    if (!isTheCheckedFile(*now, record))
        return fail(EEXIST);
    if (now->exists) {
        switch (exchangeFiles(folder.get(), saving, name, record, written->id)) {
        case Placed::Done:
            break;
        case Placed::Failed:
            return fail(errno);
        case Placed::Replaced:
            return fail(EEXIST);
        case Placed::Stranded:
            return strandedError(record);
        }
    } else if (nameNewFile(folder.get(), saving, name) != 0) {
        return fail(errno);
    }
    // Makes the new name survive a power cut.
    ::fsync(folder.get());
    record.kind = Kind::File;
    record.fileId = written->id;
    const std::optional<place::Status> held = pinned.ok() ? place::statusOf(pinned.get(), "") : std::nullopt;
    g_pinnedFile = held && held->id == written->id ? std::move(pinned) : Fd();
    return std::nullopt;
}

} // namespace

void forgetRecord() {
    g_record.reset();
    g_pinnedFile = Fd();
    g_pinnedFolder = Fd();
    g_lockedPath.clear();
    g_lock.reset();
}

bool lockRecord() {
    const place::Place p = place::choose();
    g_lockedPath = p.record.path;
    // A record the game cannot read ends it at start anyway.
    if (p.record.kind == Kind::Refused || (p.startFrom && p.startFrom->kind == Kind::Refused))
        return true;
    lock::Attempt attempt = lock::take(p.record.folder, p.record.name, p.record.inDataDir);
    switch (attempt.result) {
    case lock::Attempt::Held:
        g_lock = std::move(attempt.lock);
        return true;
    case lock::Attempt::Busy:
        ui::desktop().msgBox(u"ルヴォるはすでに起動しています。"_s, u"ルヴォる"_s, ui::MsgStyle::Exclamation);
        return false;
    case lock::Attempt::Blocked:
        // Not the game's to follow, write or move: the player is told, and saves still replace only
        // the file they checked, so a second copy cannot overwrite this one's progress unseen.
        ui::desktop().msgBox(u"二重起動を防ぐためのファイルを作れませんでした。\n%1\nここに%"
                             u"2があります。取り除くまで、同じ記録で"
                             "ルヴォるを二つ起動しても止められません。"_s.arg(
                                 QDir::toNativeSeparators(attempt.path), attempt.found),
                             u"ルヴォる"_s, ui::MsgStyle::Exclamation);
        return true;
    case lock::Attempt::Failed:
        // As on a network file system without locks: the game plays on, and the player knows.
        ui::desktop().msgBox(u"二重起動を防ぐためのロックを掛けられませんでした。\n%1\n%2\n同じ記録で"
                             u"ルヴォるを二つ起動しても止められません。"_s.arg(
                                 QDir::toNativeSeparators(attempt.path), systemReason(attempt.error)),
                             u"ルヴォる"_s, ui::MsgStyle::Exclamation);
        return true;
    case lock::Attempt::Unavailable:
        break;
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
    pinRecord(p.record);
    if (p.record.kind != Kind::Refused)
        removeLeftover(p.record);
    // Progress that cannot be saved beside the program lives in the player's data directory; a
    // data.dat beside the program is read once, as the record that starts it.
    const bool firstMove = p.record.kind == Kind::Missing && p.startFrom;
    const Entry& from = firstMove ? *p.startFrom : p.record;
    if (from.kind == Kind::Missing)
        return startFresh();
    if (from.kind == Kind::Refused)
        return fileError(from);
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
