/*
 * Holds the game's shared state (the progress record and the current level and stage) and the
 * rules that change it when a stage is tried or cleared. The main window is reached only through
 * the hooks given to setMainWindowHooks, and each hook call is skipped while none is set. Every
 * change to progress here ends with SaveData.
 */
#include "ruvo.h"
#include "ui/desktop/Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace ruvo {

Progress progress;
int16_t curLevel = 0;
int16_t curStage = 0;

namespace {

MainWindowHooks* g_hooks = nullptr;
QString g_appDir; // empty: the executable's directory

// Keeps every index into the Progress arrays inside kLevels by kStages, so a level or stage
// outside them is recorded nowhere.
bool inTable(int level, int stage) {
    return level >= 0 && level < kLevels && stage >= 0 && stage < kStages;
}

void showMessage(const QString& text) {
    ui::desktop().msgBox(text, u"メッセージ"_s, ui::MsgStyle::Info);
}

// What the new number of cleared stages opens.
void applyThreshold() {
    // Runs just after clearCount went up by one, so each case fires once. The 20th and 25th clears
    // raise levelCount and append a level.
    switch (progress.clearCount) {
    case 19:
        showMessage(u"上級ラストステージ選択可能"_s);
        if (curLevel == 4 && g_hooks)
            g_hooks->enableStage5();
        break;
    case 20:
        progress.levelCount = 5;
        if (g_hooks)
            g_hooks->appendLevel(u"5.最上級"_s);
        break;
    case 24:
        showMessage(u"最上級ラストステージ選択可能"_s);
        if (curLevel == 5 && g_hooks)
            g_hooks->enableStage5();
        break;
    case 25:
        progress.levelCount = 6;
        if (g_hooks)
            g_hooks->appendLevel(u"6.ファイナル"_s);
        break;
    default:
        break;
    }
}

} // namespace

void setMainWindowHooks(MainWindowHooks* hooks) {
    g_hooks = hooks;
}

MainWindowHooks* mainWindowHooks() {
    return g_hooks;
}

QString GetAppDir() {
    QString dir = g_appDir.isEmpty() ? QCoreApplication::applicationDirPath() : g_appDir;
    // "/opt/ruvo//" loses one slash to become "/opt/ruvo/", and a path without a trailing slash
    // gains one, so callers append a bare name.
    while (dir.endsWith(u"//"))
        dir.chop(1);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

void setAppDir(const QString& dir) {
    g_appDir = dir;
    forgetRecord();
}

QString userDataDir() {
    // The generic location, so that the directory is ruvo/ whatever the application calls itself.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/ruvo/"_s;
}

QString gameFile(const QString& name) {
    const QString beside = GetAppDir() + name;
    if (QFileInfo(beside).isFile())
        return beside;
    const QString installed = GetAppDir() + u"../share/ruvo/"_s + name;
    // cleanPath turns "/usr/games/../share/ruvo/x" into "/usr/share/ruvo/x".
    if (QFileInfo(installed).isFile())
        return QDir::cleanPath(installed);
    const QString shared = QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"ruvo/"_s + name);
    return shared.isEmpty() ? beside : shared;
}

void StageClear(const QString& message) {
    if (curStage >= 1 && curStage <= 5 && g_hooks)
        g_hooks->setStageBold(curStage);
    ui::desktop().msgBox(message, u"問題クリア！！"_s, ui::MsgStyle::Info);
    // Only a first clear counts: the try count at that moment becomes firstClearTry. A stage
    // already marked kTrue leaves clearCount alone, but it is still saved.
    if (inTable(curLevel, curStage) && progress.clearFlag[curLevel][curStage] == kFalse) {
        progress.firstClearTry[curLevel][curStage] = progress.tryCount[curLevel][curStage];
        ++progress.clearCount;
        progress.clearFlag[curLevel][curStage] = kTrue;
        applyThreshold();
    }
    SaveData();
}

int RandomNum(int n) {
    // With rnd() at 0.5 and n = 6, this gives 1 + 3 = 4.
    return 1 + static_cast<int>(n * ui::desktop().rnd());
}

void countTry(int level, int stage) {
    // The cap keeps the int16_t from overflowing past 32767.
    if (inTable(level, stage) && progress.tryCount[level][stage] < INT16_MAX)
        ++progress.tryCount[level][stage];
    SaveData();
}

void resetProgress() {
    // Levels 5 and 6 come back only through applyThreshold, at 20 and 25 clears.
    progress = Progress{};
    progress.levelCount = 4;
}

} // namespace ruvo
