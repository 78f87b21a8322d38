#include "DataPlace.h"
#include "ruvo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace ruvo::place {

namespace {

// Opens a folder for the *at() calls and says which one it is; -1 with errno set when it cannot.
int openDirectory(const QString& path, std::optional<FileId>* id) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const std::optional<Status> st = statusOf(fd, "");
    *id = st ? std::optional<FileId>(st->id) : std::nullopt;
    return fd;
}

std::optional<FileId> folderIdOf(const QString& folder) {
    std::optional<FileId> id;
    const int fd = openDirectory(folder, &id);
    if (fd >= 0)
        ::close(fd);
    return id;
}

// Checked with the game's effective user, as the kernel will check the writes themselves.
bool mayWrite(const QString& path, int how) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), how, AT_EACCESS) == 0;
}

void placeIn(Entry& e, const QString& path) {
    const QFileInfo info(path);
    e.folder = info.path();
    e.name = info.fileName();
    e.folderId = folderIdOf(e.folder);
}

// What a link the game does not follow leads to, in a few words for a box.
QString refusedLink(const Status& link, const QByteArray& name) {
    if (link.uid != ::geteuid())
        return u"ほかのユーザーのシンボリックリンク"_s;
    struct stat target {};
    if (::stat(name.constData(), &target) != 0)
        return errno == ELOOP ? u"循環するシンボリックリンク"_s : u"行き先のないシンボリックリンク"_s;
    const Status st{.mode = target.st_mode, .uid = target.st_uid};
    return u"%1へのシンボリックリンク"_s.arg(whatIs(st));
}

} // namespace

Entry inspect(const QString& path) {
    Entry e;
    e.path = path;
    placeIn(e, path);
    const QByteArray name = QFile::encodeName(path);
    std::optional<Status> st = statusOf(AT_FDCWD, name.constData());
    if (!st) {
        // The last name is looked at, not followed: anything but its absence is about the folders on
        // the way (one that is no folder, one the player may not enter, a loop of links), which then
        // hold no record. What is wrong is the folder, and saving says so.
        if (errno != ENOENT)
            e.folderError = errno;
        e.kind = Kind::Missing;
        e.writable = !e.folderError && mayWrite(e.folder, W_OK | X_OK);
        return e;
    }
    if (S_ISLNK(st->mode)) {
        // The player's own link to a file of theirs, as a synced folder is reached; never a link
        // someone else could have laid, nor one to someone else's file.
        const Status link = *st;
        char resolved[PATH_MAX];
        const bool own = st->uid == ::geteuid() && ::realpath(name.constData(), resolved);
        st = own ? statusOf(AT_FDCWD, resolved) : std::nullopt;
        if (!st || !S_ISREG(st->mode) || st->uid != ::geteuid()) {
            e.kind = Kind::Refused;
            e.found = refusedLink(link, name);
            return e;
        }
        placeIn(e, QFile::decodeName(resolved));
    } else if (!S_ISREG(st->mode)) {
        e.kind = Kind::Refused;
        e.found = whatIs(*st);
        return e;
    }
    e.kind = Kind::File;
    e.fileId = st->id;
    e.writable = mayWrite(e.folder, W_OK | X_OK) && mayWrite(e.folder + u'/' + e.name, W_OK);
    return e;
}

Place choose(const QString& recordPath) {
    const QString appDir = GetAppDir();
    const Entry beside = inspect(appDir + u"data.dat"_s);
    const QString userPath = userDataDir() + u"data.dat"_s;
    // Installed, the program's folder is no place for anyone's record, writable or not (as for
    // root): a data.dat found there is nobody's starting record either.
    const bool installed = QFileInfo(installedDataDir()).isDir();
    QString chosen = recordPath;
    if (chosen.isEmpty()) {
        // A program directory that is gone is no reason to look elsewhere: saving there fails and
        // says so. Whatever else stands at data.dat in a folder the player may write is theirs to
        // mend: it is not passed over for another record.
        const bool besideIsTheRecord =
            !installed && (!QFileInfo(appDir).isDir() ||
                           (mayWrite(appDir, W_OK | X_OK) && (beside.kind != Kind::File || beside.writable)));
        chosen = besideIsTheRecord ? beside.path : userPath;
    }
    if (chosen == beside.path)
        return {.record = beside};
    Place p{.record = inspect(chosen)};
    p.record.inDataDir = chosen == userPath;
    if (p.record.kind == Kind::Missing && beside.kind != Kind::Missing && !installed)
        p.startFrom = beside;
    return p;
}

std::optional<Status> statusOf(int dirfd, const char* name) {
    const int flags = AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH);
    struct statx sx {};
    if (::statx(dirfd, name, flags | AT_STATX_SYNC_AS_STAT,
                STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO | STATX_BTIME, &sx) != 0) {
        // Some sandboxes still refuse statx: then without the birth time.
        struct stat st {};
        if (errno != ENOSYS || ::fstatat(dirfd, name, &st, flags) != 0)
            return std::nullopt;
        return Status{.id = {.dev = st.st_dev, .ino = st.st_ino}, .mode = st.st_mode, .uid = st.st_uid};
    }
    Status s;
    s.id.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    s.id.ino = sx.stx_ino;
    if (sx.stx_mask & STATX_BTIME) {
        s.id.bornSec = sx.stx_btime.tv_sec;
        s.id.bornNsec = sx.stx_btime.tv_nsec;
    }
    s.mode = sx.stx_mode;
    s.uid = sx.stx_uid;
    return s;
}

QString savingName(const QString& name) {
    return u'.' + name + u".saving"_s;
}

QString lockName(const QString& name) {
    return u'.' + name + u".lock"_s;
}

int openFolder(const Entry& entry, bool* moved) {
    if (moved)
        *moved = false;
    std::optional<FileId> id;
    const int fd = openDirectory(entry.folder, &id);
    if (fd < 0)
        return -1;
    if (!id || (entry.folderId && *id != *entry.folderId)) {
        ::close(fd);
        if (moved)
            *moved = true;
        return -1;
    }
    return fd;
}

int makeFolder(const QString& path, QStringList* made) {
    const QString clean = QDir::cleanPath(path);
    qsizetype from = clean.startsWith(u'/') ? 1 : 0;
    while (from <= clean.size()) {
        qsizetype to = clean.indexOf(u'/', from);
        if (to < 0)
            to = clean.size();
        const QString step = clean.left(to);
        from = to + 1;
        if (step.isEmpty() || step == u"/"_s)
            continue;
        if (::mkdir(QFile::encodeName(step).constData(), 0777) == 0) {
            if (made)
                *made << step;
            continue;
        }
        const int error = errno;
        if (error != EEXIST)
            return error;
        // Something is there: a folder (or the player's link to one) is gone through, anything else not.
        struct stat st {};
        if (::stat(QFile::encodeName(step).constData(), &st) != 0)
            return errno;
        if (!S_ISDIR(st.st_mode))
            return ENOTDIR;
    }
    return 0;
}

QString whatIs(const Status& status) {
    switch (status.mode & S_IFMT) {
    case S_IFDIR:
        return u"フォルダ"_s;
    case S_IFIFO:
        return u"名前付きパイプ"_s;
    case S_IFLNK:
        return u"シンボリックリンク"_s;
    case S_IFSOCK:
        return u"ソケット"_s;
    case S_IFCHR:
    case S_IFBLK:
        return u"デバイス"_s;
    default:
        return status.uid == ::geteuid() ? u"ファイル"_s : u"ほかのユーザーのファイル"_s;
    }
}

} // namespace ruvo::place
