#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include <sys/types.h>

// Where data.dat is read and saved, and what stood there when the game looked.
namespace ruvo::place {

// Which file a name stood for: a save replaces only the file the game checked. The birth time tells a
// file from a new one that got the number of a deleted one, where the file system keeps it.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t bornSec = 0;
    uint32_t bornNsec = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

// What the game learns of a file: which one it is, its kind and mode, and its owner.
struct Status {
    FileId id;
    mode_t mode = 0;
    uid_t uid = 0;
};
// Of `name` in the folder `dirfd` (AT_FDCWD for a path); of the descriptor itself for an empty name.
// A last link is looked at, not followed.
std::optional<Status> statusOf(int dirfd, const char* name);

enum class Kind {
    Missing, // nothing by that name
    File,    // a plain file, or the player's own link to a plain file of theirs
    Refused, // anything else: a directory, a pipe, a device, or a link the game does not follow
};

// What a data.dat path leads to.
struct Entry {
    Kind kind = Kind::Missing;
    QString path;   // data.dat as the player sees it
    QString folder; // the folder of the file a save replaces: the target's folder for a link
    QString name;   // that file's name in its folder
    std::optional<FileId> folderId;
    std::optional<FileId> fileId; // set for a File
    bool writable = false;        // the folder, and the file if there, may be written
    bool inDataDir = false;       // the player's data directory, made with the first save there
    int folderError = 0;          // why the folder cannot be used (not a directory, not searchable)
    QString found;                // for Refused: what stands there, in a few words for a box
};

// Looks at path without writing anything. A link is followed only when it belongs to the user
// running the game and leads to a plain file of that user; any other link is Refused.
Entry inspect(const QString& path);

// The record the game plays on, and where a record not yet there starts from.
struct Place {
    Entry record;
    // The data.dat beside the program, read once when the record moved to the data directory
    // does not exist yet.
    std::optional<Entry> startFrom;
};

// data.dat beside the program where the program is not installed (see installedDataDir()), its folder
// can be written and data.dat, if there, is a file a
// save may replace; everywhere else data.dat in the player's data directory. A non-empty
// recordPath keeps the record where it was decided before (the record the game has locked).
Place choose(const QString& recordPath = {});

// The name of the temporary file of a save of `name`, in the same folder: ours alone.
QString savingName(const QString& name);
// The name of the lock file of a record named `name`, in the same folder.
QString lockName(const QString& name);

// Opens the entry's folder for the *at() calls; the caller closes it. -1 with errno set when it
// cannot; -1 with `moved` set when the name now leads to another folder than the one checked.
int openFolder(const Entry& entry, bool* moved = nullptr);

// Makes the folder and those above it that are missing; adds each one made to `made`, deepest
// last. 0, or the errno of the step that failed.
int makeFolder(const QString& path, QStringList* made = nullptr);

// What stands at a name, in a few words for a box: "ディレクトリ", "名前付きパイプ", ...
QString whatIs(const Status& status);

} // namespace ruvo::place
