#include "DataFormat.h"
#include "ruvo.h"
#include "ui/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace ruvo {

namespace {

QString dataFilePath() {
    return GetAppDir() + u"data.dat"_s;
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

} // namespace

bool SaveData() {
    const QString path = dataFilePath();
    const QByteArray text = format::writeRecord(progress);
    // The new record goes to a temporary file that replaces data.dat only once it is complete.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, text) && file.commit())
        return true;
    ui::desktop().msgBox(
        u"データを保存できませんでした。\n%1\n%2"_s.arg(QDir::toNativeSeparators(path), file.errorString()),
        u"ファイルエラー"_s, ui::MsgStyle::Exclamation);
    return false;
}

LoadResult LoadData() {
    const QString path = dataFilePath();
    if (!QFileInfo::exists(path))
        return startFresh();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError();
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fileError();
    file.close();

    const QList<QByteArrayView> lines = format::splitLines(text);
    if (lines.isEmpty())
        return fileError();
    if (lines.front() == format::kFreshMarker)
        return startFresh();
    if (lines.front() != format::kMarker && lines.front() != format::kOldMarker)
        return fileError();
    // The record changes only when every line could be read.
    const std::optional<Progress> read = format::readRecord(lines.sliced(1));
    if (!read)
        return fileError();
    progress = *read;
    return LoadResult::Loaded;
}

} // namespace ruvo
