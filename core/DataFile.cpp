#include "DataFormat.h"
#include "ruvo.h"
#include "ui/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace ruvo {

namespace {

QString dataFilePath() {
    return dataDir() + u"data.dat"_s;
}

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

// Unbuffered, so that a full disk shows in write() itself: commit() would still rename a file whose
// buffered tail never reached the disk. A short write is retried, which fails with the reason.
bool writeAll(QSaveFile& file, const QByteArray& text) {
    for (qint64 done = 0; done < text.size();) {
        const qint64 written = file.write(text.constData() + done, text.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Makes the rename that replaced data.dat survive a power cut.
void syncDirectory(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

struct Head {
    QByteArray bytes;
    bool whole = false; // the file ended within bytes
};

// The start of a regular file, as much of it as the 81 lines need and never more than the read
// limit. Nothing else is opened: a named pipe would block, a device would never end.
std::optional<Head> readHead(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    Head head;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode); // it may have changed since it was looked at
    while (ok && head.bytes.size() <= format::kReadLimit && !format::hasAllLines(head.bytes)) {
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n >= 0;
        if (n == 0) {
            head.whole = true;
            break;
        }
        head.bytes.append(chunk, n);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    if (head.bytes.size() > format::kReadLimit) {
        head.bytes.truncate(format::kReadLimit);
        head.whole = false;
    }
    return head;
}

// A save killed between writing its temporary file and renaming it leaves data.dat.XXXXXX behind.
// Only such a file that holds what a save writes is removed.
void removeLeftovers(const QString& where) {
    static const QRegularExpression ours(u"^data\\.dat\\.[A-Za-z]{6}$"_s);
    const QDir dir(where);
    for (const QFileInfo& entry :
         dir.entryInfoList({u"data.dat.*"_s}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(entry.fileName()).hasMatch() || entry.isSymLink() || !entry.isFile())
            continue;
        const std::optional<Head> head = readHead(entry.filePath());
        if (head && head->bytes.size() == entry.size() && format::isWrittenPrefix(head->bytes))
            QFile::remove(entry.filePath());
    }
}

} // namespace

bool SaveData() {
    const QString path = dataFilePath();
    const QByteArray text = format::writeRecord(progress);
    // The new record goes to a temporary file that replaces data.dat only once it is complete.
    QSaveFile file(path);
    // Where the player may write data.dat but not the directory it lies in (a shared install),
    // no temporary file can be put beside it: then the file is rewritten in place.
    const QFileInfo info(path);
    // The player's data directory is made with the first save that goes there.
    if (path == userDataDir() + u"data.dat"_s)
        QDir().mkpath(userDataDir());
    file.setDirectWriteFallback(info.isFile() && info.isWritable() &&
                                !QFileInfo(info.absolutePath()).isWritable());
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, text) && file.commit()) {
        syncDirectory(info.absolutePath());
        return true;
    }
    ui::desktop().msgBox(
        u"データを保存できませんでした。\n%1\n%2"_s.arg(QDir::toNativeSeparators(path), file.errorString()),
        u"ファイルエラー"_s, ui::MsgStyle::Exclamation);
    return false;
}

LoadResult LoadData() {
    const QString dir = dataDir();
    removeLeftovers(dir);
    QString path = dir + u"data.dat"_s;
    // Progress that cannot be saved beside the program lives in the player's data directory; a
    // data.dat beside the program is read once, as the record that starts it.
    const QString beside = GetAppDir() + u"data.dat"_s;
    const bool firstMove = path != beside && !QFileInfo::exists(path) && QFileInfo::exists(beside);
    if (firstMove)
        path = beside;
    if (!QFileInfo::exists(path))
        return startFresh();
    const std::optional<Head> head = readHead(path);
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
