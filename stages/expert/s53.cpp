/*
 * At load, expert stage 3 asks the main window's hooks whether clear-possible mode is on. If it
 * is, the caption says so and a timer starts growing the bar's range; otherwise a message says the
 * stage cannot be solved. The clear icon appears when the bar's value passes 2999, which the
 * starting maximum of 1000 cannot reach. The detail button widens the window to reveal the
 * explanation labels.
 */
#include "stages/expert/s53.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

s53::s53() : StageForm(u"s53"_s, u"最上級3"_s, {2475, 3195}) {
    VScroll1 = addVScroll({240, 120, 255, 2895}, {.min = 0, .max = 1000, .value = 0});
    Label5 = addLabel({600, 2760, 495, 255}, u"0"_s);
    Label5->setAlignment(ui::Align::Center);
    Command1 = addButton({720, 240, 1695, 2175}, u"この問題の詳細"_s);
    Image2 = addImage({2040, 2760, 240, 240}, pictures::clearIcon());
    Image2->setVisible(false);
    Timer1 = addTimer(100, false);
    // The explanation lies beyond the right edge until the window is widened.
    Label1 =
        addLabel({2760, 120, 2775, 495}, u"この問題は、クリア可能モードに切り替えないとクリアできません"_s);
    Label2 =
        addLabel({2760, 840, 2775, 375}, u"下のショートカットメニューを表示させてモードを切り替えます"_s);
    Image1 = addImage({3120, 1440, 2100, 585}, pictures::modeMenu());
    Label3 = addLabel({3000, 2040, 2415, 255}, u"ショートカット（これはサンプル）"_s);
    Label4 = addLabel({2760, 2640, 2895, 375}, u"ショートカットメニューは自分で探し出して下さい"_s);
    Label4->setForeColor(QColor(0xff, 0, 0));

    // Scroll updates the number while the thumb is dragged; Change also decides whether the icon
    // shows.
    VScroll1->onScroll = [this] { Label5->setCaption(QString::number(VScroll1->value())); };
    VScroll1->onChange = [this] { VScroll1_Change(); };
    Timer1->onTimer = [this] { Timer1_Timer(); };
    Command1->onClick = [this] { Command1_Click(); };
    Image2->onClick = [this] { Image2_Click(); };
}

void s53::Form_Load() {
    const ruvo::MainWindowHooks* main = ruvo::mainWindowHooks();
    // A missing hooks object counts as the unclearable mode. The mode is read only here, so a
    // later change in the main window does not reach a stage already loaded.
    if (main && main->clearPossibleMode()) {
        setCaption(caption() + u" [クリア可能モード]"_s);
        Timer1->setEnabled(true);
        return;
    }
    ui::desktop().msgBox(
        u"現在、クリア不可能モードに設定されていますので、この問題は絶対に解けません、もう一度やり直して下さい"_s,
        u"クリア不可能モード"_s, ui::MsgStyle::Info);
    setCaption(caption() + u" [クリア不可能モード]"_s);
}

void s53::Timer1_Timer() {
    // Each 100 ms tick adds 10, so going from 1000 to 3000 takes 200 ticks, about 20 s. The
    // equality test stops the timer exactly at 3000.
    VScroll1->setMax(VScroll1->max() + 10);
    if (VScroll1->max() == 3000)
        Timer1->setEnabled(false);
}

void s53::VScroll1_Change() {
    Label5->setCaption(QString::number(VScroll1->value()));
    // Values above 2999 occur only at 3000, the final maximum.
    Image2->setVisible(VScroll1->value() > 2999);
}

void s53::Command1_Click() {
    // A width of 5970 twips takes in the explanation labels, whose right edges reach 5655.
    setWidth(5970);
    Command1->setEnabled(false);
}

void s53::Image2_Click() {
    ruvo::StageClear(u"己の力量を試すために・・・"_s);
    unload();
}

} // namespace stages
