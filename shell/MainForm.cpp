/*
 * Builds the main window and its menus and serves the progress code through the MainWindowHooks it
 * implements; the constructor registers them and the destructor withdraws them. Form_Load loads
 * the record and lists the unlocked levels. Choosing a level sets the current level and enables,
 * bolds or hides the stage buttons. A stage button hides the window, runs the stage from the stage
 * table, then counts the try.
 */
#include "shell/MainForm.h"

#include "assets/Pictures.h"
#include "stages/StageTable.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;
using ui::MsgStyle;

namespace shell {

namespace {
const QStringList kFirstLevels = {u"1.練習"_s, u"2.初級"_s, u"3.中級"_s, u"4.上級"_s};
// A level's place in this list equals its combo index, level minus one, which appendLevel relies
// on.
const QStringList kAllLevels = kFirstLevels + QStringList{u"5.最上級"_s, u"6.ファイナル"_s};

// clearFlag of a stage, read as not cleared outside the table.
bool cleared(int level, int stage) {
    // Guarded so that a level or stage outside the table reads as not cleared instead of indexing
    // past clearFlag.
    return level >= 0 && level < ruvo::kLevels && stage >= 0 && stage < ruvo::kStages &&
           ruvo::progress.clearFlag[level][stage] != 0;
}
} // namespace

MainForm::MainForm() : Form(u"main"_s, u"ルヴォる ＥＡＳＹバージョン"_s, {4215, 810}, {.minButton = true}) {
    mnuFile = addMenu(u"ファイル(&F)"_s);
    mnuMaster = mnuFile->addItem(u"ルヴォるマスターのみなさんへ(&M)..."_s);
    mnuMaster->setVisible(false);
    mnuSeiseki = mnuFile->addItem(u"クリア状況(&C)..."_s);
    mnuExit = mnuFile->addItem(u"ルヴォるの終了(&X)"_s);
    mnuHelp = addMenu(u"ヘルプ(&H)"_s);
    mnuMokuji = mnuHelp->addItem(u"目次を表示(&M)"_s);
    mnuHowto = mnuHelp->addItem(u"ルヴォるの楽しみ方(&H)..."_s);
    mnuVer = mnuHelp->addItem(u"バージョン情報(&V)"_s);
    // Reached only through popupMenu, from the mouse-down handlers of stage buttons 3 and 1.
    mnuMode = addMenu(u"モード"_s, false);
    mnuFuka = mnuMode->addItem(u"クリア不可能モード"_s);
    // Starts in the not-clearable mode; clearPossibleMode reports mnuKnou, so it returns false
    // until the player switches.
    mnuFuka->setChecked(true);
    mnuKnou = mnuMode->addItem(u"クリア可能モード"_s);
    mnuKnou->setChecked(false);
    mnuOmakemenu = addMenu(u"おまけ"_s, false);
    for (int i = 1; i <= 3; ++i) {
        mnuomake[i] = mnuOmakemenu->addItem(u"おまけ%1"_s.arg(i));
        mnuomake[i]->setIndex(i);
        mnuomake[i]->onClick = [this, i] { mnuomake_Click(i); };
    }
    mnuOmakemenu->addSeparator();
    mnuomakenituite = mnuOmakemenu->addItem(u"おまけについて"_s);

    Label1 = addLabel({120, 120, 615, 255}, u"難易度"_s);
    Label3 = addLabel({1680, 120, 1335, 255}, u"ステージセレクト"_s);
    Combo1 = addCombo({120, 360, 1335, 300}, kFirstLevels);
    Command1 = addButton({1680, 360, 375, 255}, u"1"_s);
    Command2 = addButton({2160, 360, 375, 255}, u"2"_s);
    Command3 = addButton({2640, 360, 375, 255}, u"3"_s);
    Command4 = addButton({3120, 360, 375, 255}, u"4"_s);
    Command5 = addButton({3600, 360, 375, 255}, u"5"_s);

    Combo1->setMouseIcon(pictures::clickCursor());
    const auto buttons = stageButtons();
    for (int n = 1; n <= 5; ++n) {
        ui::Button* b = buttons[n - 1];
        b->setEnabled(false);
        b->setMouseIcon(pictures::clickCursor());
        b->onClick = [this, n] { stageButton_Click(n); };
    }
    Combo1->onClick = [this] { Combo1_Click(); };
    Command1->onMouseDown = [this](const ui::MouseArgs& a) { Command1_MouseDown(a); };
    Command3->onMouseDown = [this](const ui::MouseArgs& a) { Command3_MouseDown(a); };

    mnuExit->onClick = [this] { unload(); };
    mnuMokuji->onClick = [this] { mnuMokuji_Click(); };
    mnuFuka->onClick = [this] { mnuFuka_Click(); };
    mnuKnou->onClick = [this] { mnuKnou_Click(); };
    mnuomakenituite->onClick = [this] { mnuomakenituite_Click(); };
    wireInformationWindows();

    ruvo::setMainWindowHooks(this);
}

MainForm::~MainForm() {
    ruvo::setMainWindowHooks(nullptr);
}

void MainForm::Form_Load() {
    ui::desktop().randomize();
    m_helpFile = ruvo::gameFile(u"ruvohelp.hlp"_s);
    // Fatal ends the program; a fresh install returns at once, keeping the first four levels and
    // the master item hidden.
    switch (ruvo::LoadData()) {
    case ruvo::LoadResult::Fatal:
        ui::forms().endProgram(1);
        return;
    case ruvo::LoadResult::FreshInstall:
        return;
    case ruvo::LoadResult::Loaded:
        break;
    }
    if (ruvo::progress.levelCount > 4)
        Combo1->addItem(u"5.最上級"_s);
    if (ruvo::progress.levelCount == 6)
        Combo1->addItem(u"6.ファイナル"_s);
    if (ruvo::progress.clearFlag[6][1])
        mnuMaster->setVisible(true);
}

void MainForm::Combo1_Click() {
    using ruvo::progress;
    // Index -1 (no selection, as after openInformation) gives level 0, and the enable rule below
    // then disables all five buttons.
    const int level = Combo1->listIndex() + 1;
    ruvo::curLevel = static_cast<int16_t>(level);
    const auto buttons = stageButtons();
    for (int n = 1; n <= 5; ++n)
        buttons[n - 1]->setEnabled(level == 6 ? n == 1 : level != 0);
    // Stage 5 of level 4 needs 19 clears and stage 5 of level 5 needs 24; below that its button
    // stays disabled.
    if (progress.clearCount < 19 && level == 4)
        Command5->setEnabled(false);
    if (progress.clearCount < 24 && level == 5)
        Command5->setEnabled(false);
    Command1->setFontBold(cleared(level, 1));
    for (int n = 2; n <= 5; ++n) {
        // Level 6 shows only button 1; choosing any other level makes buttons 2 to 5 visible
        // again.
        buttons[n - 1]->setVisible(level != 6);
        if (level != 6)
            buttons[n - 1]->setFontBold(cleared(level, n));
    }
}

void MainForm::stageButton_Click(int button) {
    const int level = Combo1->listIndex() + 1;
    const stages::StageTable::Launcher launch = stages::stageTable().find(level, button);
    if (!launch)
        return; // not built yet: nothing happens, no try is counted
    hide();
    // Set before launch so that the stage can read it; the try is counted only after launch()
    // returns.
    ruvo::curStage = static_cast<int16_t>(button);
    launch();
    ruvo::countTry(level, button);
}

// A bonus stage counts no try and saves nothing; curStage stays as it was.
void MainForm::mnuomake_Click(int index) {
    const auto it = stages::bonusTable().find(index);
    // An index with no entry, or an empty one, does nothing and leaves this window shown.
    if (it == stages::bonusTable().end() || !it->second)
        return;
    hide();
    it->second();
}

void MainForm::Command1_MouseDown(const ui::MouseArgs& a) {
    // The bonus menu needs level 6 selected (index 5) and its stage cleared; Command3's mode menu
    // needs level 5 (index 4).
    if (a.button == 2 && Combo1->listIndex() == 5 && ruvo::progress.clearFlag[6][1])
        popupMenu(mnuOmakemenu);
}

void MainForm::Command3_MouseDown(const ui::MouseArgs& a) {
    if (a.button == 2 && Combo1->listIndex() == 4)
        popupMenu(mnuMode);
}

void MainForm::mnuMokuji_Click() {
    if (!ui::desktop().showHelp(m_helpFile))
        ui::desktop().msgBox(u"ヘルプファイル %1 を開けません"_s.arg(m_helpFile), u"ヘルプ"_s,
                             MsgStyle::Exclamation);
}

void MainForm::mnuFuka_Click() {
    // The message appears only on a real change. Each mode handler sets both items, so exactly one
    // stays checked.
    if (!mnuFuka->checked())
        ui::desktop().msgBox(u"クリア不可能モードに切り替えました"_s, u"モード変更"_s, MsgStyle::Info);
    mnuFuka->setChecked(true);
    mnuKnou->setChecked(false);
}

void MainForm::mnuKnou_Click() {
    if (!mnuKnou->checked())
        ui::desktop().msgBox(u"クリア可能モードに切り替えました"_s, u"モード変更"_s, MsgStyle::Info);
    mnuFuka->setChecked(false);
    mnuKnou->setChecked(true);
}

void MainForm::mnuomakenituite_Click() {
    ui::desktop().msgBox(u"前バージョン未公開の問題を3問収録しました"_s, u"おまけについて"_s, MsgStyle::Info);
    ui::desktop().msgBox(u"ちなみに、難易度はそれほど高くないです"_s, u"おまけについて"_s, MsgStyle::Info);
}

void MainForm::setStageBold(int stage) {
    // Stage numbers outside 1 to 5 are ignored.
    if (stage >= 1 && stage <= 5)
        stageButtons()[stage - 1]->setFontBold(true);
}

void MainForm::enableStage5() {
    Command5->setEnabled(true);
}

// A record whose levelCount and clearCount disagree may already list the level that a clear opens,
// or not yet the one before it. Each entry stands at its level's place, once.
void MainForm::appendLevel(const QString& entry) {
    // Adds every missing entry up to the given one. With four levels listed and the sixth entry
    // (place 5), this adds level 5 and then level 6; an entry that is already listed adds nothing.
    const int place = kAllLevels.indexOf(entry);
    while (Combo1->listCount() <= place)
        Combo1->addItem(kAllLevels[Combo1->listCount()]);
}

void MainForm::resetLevels() {
    Combo1->clear();
    for (const QString& level : kFirstLevels)
        Combo1->addItem(level);
    mnuMaster->setVisible(false);
}

void MainForm::showMasterItem() {
    mnuMaster->setVisible(true);
}

} // namespace shell
