/*
 * Builds the clear-status window from the shared progress record. Form_Load sums every try count
 * into Label10 and lists levels 5 and 6 once the record has reached them. Picking a level fills
 * the five rows with each stage's first-clear try or the not-cleared text, plus its tries. Timer1
 * alternates red and black phases and paints uncleared rows red in the red phase. The reset button
 * wipes and saves the record, returns the main window to its first four levels and closes.
 */
#include "info/seiseki.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace info {

namespace {
// Combo1_Click writes this text and Timer1_Timer compares against it, so one constant tells both
// which rows are uncleared.
const QString kNotCleared = u"未クリア"_s;
const QColor kBlack = ui::vbColor(0x00000000);
const QColor kRed = ui::vbColor(0x000000FF);
} // namespace

seiseki::seiseki() : Form(u"seiseki"_s, u"クリア状況"_s, {4110, 3135}) {
    Label1 = addLabel({240, 240, 615, 255}, u"難易度"_s);
    Combo1 = addCombo({240, 480, 1335, 300}, {u"1.練習"_s, u"2.初級"_s, u"3.中級"_s, u"4.上級"_s});
    Label10 = addLabel({1680, 480, 1575, 255}, u"総トライ数："_s);
    Label2 = addLabel({360, 960, 495, 255}, u"問題"_s);
    Label4 = addLabel({1440, 960, 855, 255}, u"クリア状況"_s);
    Label3 = addLabel({3120, 960, 615, 255}, u"トライ数"_s);
    // Declared before the rows so that it lies above them: it covers rows 2 to 5.
    Label11 = addLabel({240, 1560, 3735, 975});
    Label11->setVisible(false);
    for (int i = 1; i <= 5; ++i) {
        // Rows are 240 apart: stage 1 at 1320, stage 5 at 1320 + 960 = 2280.
        const int top = 1320 + 240 * (i - 1);
        no[i] = addLabel({480, top, 135, 255}, QString::number(i));
        joukyo[i] = addLabel({840, top, 1935, 255});
        joukyo[i]->setAlignment(ui::Align::Center);
        tryT[i] = addLabel({3120, top, 615, 255});
        tryT[i]->setAlignment(ui::Align::Center);
        for (ui::Label* l : {no[i], joukyo[i], tryT[i]})
            l->setIndex(i);
    }
    Command1 = addButton({240, 2640, 1815, 375}, u"閉じる"_s);
    Command1->setToolTip(u"クリア状況を閉じる"_s);
    Command1->setMouseIcon(pictures::clickCursor());
    setDefaultButton(Command1);
    Command2 = addButton({2280, 2640, 1695, 375}, u"オールクリア"_s);
    Command2->setToolTip(u"クリアデータを初期状態に戻します"_s);
    Command2->setMouseIcon(pictures::clickCursor());
    Timer1 = addTimer(500, true);
    Timer1->setTag(u"red"_s);

    Combo1->onClick = [this] { Combo1_Click(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Command1->onClick = [this] { unload(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void seiseki::Form_Load() {
    using ruvo::progress;
    int total = 0; // 26 cells of up to 32767 each: more than 16 bits hold
    for (int level = 1; level <= 5; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            total += progress.tryCount[level][stage];
    // The final level has stage 1 only, so this one cell is added to the 25 of levels 1 to 5.
    total += progress.tryCount[6][1];
    Label10->setCaption(Label10->caption() + QString::number(total));
    // A levelCount above 4 lists level 5; exactly 6 also lists the final level.
    if (progress.levelCount > 4)
        Combo1->addItem(u"5.最上級"_s);
    if (progress.levelCount == 6)
        Combo1->addItem(u"6.ファイナル"_s);
}

void seiseki::setRowColor(int row, const QColor& color) {
    no[row]->setForeColor(color);
    joukyo[row]->setForeColor(color);
    tryT[row]->setForeColor(color);
}

void seiseki::Combo1_Click() {
    using ruvo::progress;
    const int k = Combo1->listIndex();
    const int level = k + 1;
    for (int i = 1; i <= 5; ++i)
        setRowColor(i, kBlack);
    // Index 5 is the final level. Label11 then hides rows 2 to 5, though the loop below still
    // fills them.
    Label11->setVisible(k == 5);
    for (int i = 1; i <= 5; ++i) {
        if (progress.clearFlag[level][i] == ruvo::kTrue)
            joukyo[i]->setCaption(QString::number(progress.firstClearTry[level][i]) + u"回目で初クリア"_s);
        else
            joukyo[i]->setCaption(kNotCleared);
        tryT[i]->setCaption(QString::number(progress.tryCount[level][i]));
    }
}

void seiseki::Timer1_Timer() {
    // The tag holds the phase; each tick reads it and stores the other one, so uncleared rows
    // change colour at every tick.
    const bool redPhase = Timer1->tag() == u"red"_s;
    for (int i = 1; i <= 5; ++i) {
        if (i > 1 && Label11->visible())
            break; // the final level has stage 1 only
        setRowColor(i, redPhase && joukyo[i]->caption() == kNotCleared ? kRed : kBlack);
    }
    Timer1->setTag(redPhase ? u"black"_s : u"red"_s);
}

void seiseki::Command2_Click() {
    if (ui::desktop().msgBox(u"データを初期状態に戻します よろしいですか"_s, u"データークリアの確認"_s,
                             ui::MsgStyle::ExclamationYesNo) != ui::Answer::Yes)
        return;
    // The record is reset and saved before the main window is told. When no hooks are registered,
    // only the record changes.
    ruvo::resetProgress();
    ruvo::SaveData();
    if (ruvo::MainWindowHooks* main = ruvo::mainWindowHooks())
        main->resetLevels();
    unload();
}

} // namespace info
