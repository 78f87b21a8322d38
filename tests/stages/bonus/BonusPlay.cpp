/*
 * Sets up the shared fixture for the bonus tests and provides their two helpers. BonusGame builds
 * a record at level 6 with one clear (stage 1 of level 6), opens the main window on level 6 and
 * keeps a snapshot of data.dat. bonus::open reaches a bonus window through the pop-up menu of
 * stage button 1. verifyBackWithNothingRecorded then checks that no bonus form is left, that
 * data.dat is unchanged and that the in-memory progress matches what is on disk.
 */
#include "BonusPlay.h"

#include "StagePlay.h"

#include "core/ruvo.h"
#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QTest>

using namespace Qt::StringLiterals;

BonusGame::BonusGame() : game(std::make_unique<GameFixture>(GameFixture::recordWith(6, 1, {{6, 1}}))) {
    game->openMain();
    game->chooseLevel(6);
    // The snapshot is taken after the level is chosen, so choosing it belongs to the baseline that
    // later checks compare against.
    savedBefore = game->readData();
}

namespace bonus {

ui::Form* open(int item) {
    auto* main = ui::forms().find<shell::MainForm>();
    // Without a loaded main window there is no menu to open, so the caller gets null, as it does
    // when the pick opens nothing.
    if (!main)
        return nullptr;
    play::pickFromPopup(*main, play::centre(main->Command1), {u"おまけ%1"_s.arg(item)});
    // Forms are looked up by name, so item 2 must load a form named "omake2".
    return ui::forms().find(u"omake%1"_s.arg(item));
}

void verifyBackWithNothingRecorded(const BonusGame& g) {
    gui::settle();
    for (const char* name : {"omake1", "omake2", "omake2a", "omake3"})
        QVERIFY2(!ui::forms().find(QString::fromLatin1(name)), name);
    auto* main = ui::forms().find<shell::MainForm>();
    QVERIFY(main && main->isVisible());
    // Byte equality with the snapshot shows nothing was written to disk while the bonus was open.
    QCOMPARE(g.game->readData(), g.savedBefore);
    const ruvo::Progress onDisk = play::savedRecord(*g.game);
    // Memory is compared with disk for every level 1 to 6 and stage 1 to 5, so no unsaved change
    // to the counts or flags can hide behind an untouched file.
    QCOMPARE(onDisk.tryCount[6][1], ruvo::progress.tryCount[6][1]);
    QCOMPARE(ruvo::progress.clearCount, onDisk.clearCount);
    QCOMPARE(ruvo::progress.levelCount, onDisk.levelCount);
    for (int level = 1; level <= 6; ++level)
        for (int stage = 1; stage <= 5; ++stage) {
            QCOMPARE(ruvo::progress.tryCount[level][stage], onDisk.tryCount[level][stage]);
            QCOMPARE(ruvo::progress.clearFlag[level][stage], onDisk.clearFlag[level][stage]);
        }
}

} // namespace bonus
