#pragma once

#include <QString>

#include <cstdint>

// The shared module of the game: the progress record, its file and the stage-clear rules.
namespace ruvo {

constexpr int kLevels = 7; // levels 0..6, of which 1..6 are used
constexpr int kStages = 6; // stages 0..5, of which 1..5 are used
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

struct Progress {
    int16_t tryCount[kLevels][kStages] = {};
    int16_t clearFlag[kLevels][kStages] = {}; // true is -1
    int16_t firstClearTry[kLevels][kStages] = {};
    int16_t levelCount = 0;
    int16_t clearCount = 0;
};

extern Progress progress;
extern int16_t curLevel;
extern int16_t curStage;

// What StageClear changes on the main window, which core knows only through this.
class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    virtual void setStageBold(int stage) = 0; // stage 1..5
    virtual void enableStage5() = 0;
    virtual void appendLevel(const QString& entry) = 0;
    // The clear-status window's reset: the level list back to its four first levels, nothing
    // selected, and the master menu item hidden.
    virtual void resetLevels() {}
    // The hidden mode menu's setting: true while "クリア可能モード" bears the check mark.
    virtual bool clearPossibleMode() const { return false; }
    // The final stage's clear: the master menu item becomes visible.
    virtual void showMasterItem() {}
};
void setMainWindowHooks(MainWindowHooks* hooks); // not owned; may be null
MainWindowHooks* mainWindowHooks();              // null while there is no main window

enum class LoadResult {
    Loaded,       // "ruvo110" or "ruvo100": the record was read
    FreshInstall, // fresh-install marker or no file: record initialised, welcomed and saved
    Fatal,        // the file error box was shown; the program must end
};

// The program directory, ending in exactly one "/". Tests may point it elsewhere.
QString GetAppDir();
// Empty restores the executable's directory. The record found in the old one is let go, lock and
// all: the next load or save looks afresh.
void setAppDir(const QString& dir);

// The player's data directory, $XDG_DATA_HOME/ruvo/, ending in "/". data.dat lives there wherever
// it cannot live beside the program: see DataPlace.h.
QString userDataDir();
// The game's installed data, share/ruvo beside the program's folder (as in /usr/games and
// /usr/share/ruvo). Where it is there the program is installed: see DataPlace.h.
QString installedDataDir();
// A file the game ships (help, sounds): the program directory first, then the installed data
// (share/ruvo beside the program's bin/, then the desktop's data directories). Where it is found
// nowhere, the path in the program directory.
QString gameFile(const QString& name);

// Writes the whole record to data.dat through a temporary file that replaces exactly the file found
// at start (or written by the last save). A failed save shows an exclamation box and returns false;
// the old file is then left as it was.
bool SaveData();
LoadResult LoadData();
// One copy of the game per record: takes the lock beside the file the game saves to (see README and
// RecordLock.h) and holds it until the record is let go. False when another copy of the game plays
// on the same record: a box has said so and the program must end before any window shows. Where
// something that is no lock stands at its name, a box names it and the game goes on without a lock;
// where no lock can be made the game goes on, since no save can go there either.
bool lockRecord();
// Lets go of the record found at start and of its lock.
void forgetRecord();
void StageClear(const QString& message);
int RandomNum(int n);

// Starts the stage (level, stage): counts the try (capped at 32767) and saves.
void countTry(int level, int stage);

// The record as a fresh install or a reset leaves it.
void resetProgress();

} // namespace ruvo
