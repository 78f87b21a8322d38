/*
 * Builds advanced stage 4, a quiz whose questions are placed on the clipboard when the form loads
 * and whose five answer lists lie below the window's starting height. The scroll bar sets the
 * window height directly; the judge checks all five picks and reveals the icon, whose click tags
 * the form as cleared before unloading. Unloading scolds the player unless that tag is set,
 * removes the quiz from the clipboard if it is still there, and shows the main window.
 */
#include "stages/advanced/s44.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace stages {

s44::s44() : StageForm(u"s44"_s, u"上級4"_s, {3420, 1695}) {
    Text1 = addText({120, 120, 2895, 1335}, {}, {.multiLine = true, .verticalScrollBar = true});
    // The value becomes the window height, from 2070 up to 4755, enough to bring the rows from
    // 1800 to 4080 into view.
    VScroll1 = addVScroll({3120, 120, 255, 1455}, {.min = 2070, .max = 4755, .value = 2070});
    Label1 = addLabel({240, 1800, 135, 255}, u"1"_s);
    Combo1 = addCombo({600, 1800, 2535, 300}, {u"4836"_s, u"8497"_s, u"5279"_s, u"1098"_s, u"4736"_s});
    Label2 = addLabel({240, 2280, 135, 255}, u"2"_s);
    Combo2 = addCombo({600, 2280, 2535, 300}, {u"cat"_s, u"dog"_s, u"bird"_s, u"fish"_s});
    Label3 = addLabel({240, 2760, 135, 255}, u"3"_s);
    Combo3 = addCombo({600, 2760, 2535, 300}, {u"Cu"_s, u"Ca"_s, u"Ag"_s, u"Al"_s, u"Mg"_s, u"Fe"_s});
    Label4 = addLabel({240, 3240, 135, 255}, u"4"_s);
    Combo4 = addCombo({600, 3240, 2535, 300},
                      {u"北海道"_s, u"岩手県"_s, u"神奈川県"_s, u"兵庫県"_s, u"広島県"_s, u"鹿児島県"_s});
    Label5 = addLabel({240, 3720, 135, 255}, u"5"_s);
    Combo5 = addCombo({600, 3720, 2535, 300}, {u"笑"_s, u"泣"_s, u"怒"_s, u"悲"_s, u"喜"_s});
    Command1 = addButton({240, 4080, 735, 300}, u"判定"_s);
    Image1 = addImage({2880, 4080, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    // First in the tab order: the box has the focus when the window opens.
    Text1->setFocus();

    // Both change and scroll resize, so the window follows the bar on either event.
    VScroll1->onChange = VScroll1->onScroll = [this] { setHeight(VScroll1->value()); };
    Command1->onClick = [this] { Command1_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
}

// Rebuilt on each call so Form_Unload compares the clipboard with exactly the text Load placed
// there, the questions joined by CRLF.
QString s44::quiz() {
    return QStringList{u"Q1.2685+2594="_s, u"Q2.犬は英語で何という"_s, u"Q3.アルミの元素記号は"_s,
                       u"Q4.日本で一番面積の広い都道府県は"_s,
                       u"Q5.「僕はオコっている」カタカナを漢字にすると"_s}
        .join(u"\r\n"_s);
}

void s44::Form_Load() {
    ui::desktop().setClipboardText(quiz());
}

void s44::Command1_Click() {
    // Right picks: index 2 is 5279, which is 2685+2594; 1 is dog; 3 is Al; 0 is the first
    // prefecture; 2 is the third character.
    const bool right = Combo1->listIndex() == 2 && Combo2->listIndex() == 1 && Combo3->listIndex() == 3 &&
                       Combo4->listIndex() == 0 && Combo5->listIndex() == 2;
    if (!right) {
        ui::desktop().msgBox(u"ぶー"_s, u"ちがう"_s, ui::MsgStyle::Info);
        return;
    }
    ui::desktop().msgBox(u"全問正解しました"_s, u"おめでとう"_s, ui::MsgStyle::Info);
    Image1->setVisible(true);
}

void s44::Image1_Click() {
    ruvo::StageClear(u"絶対に解けない問題はないからガンバレ！！"_s);
    // The tag tells Form_Unload that the stage was cleared, so it skips the scolding.
    setTag(u"c"_s);
    unload();
}

void s44::Form_Unload() {
    // Any other way out, such as closing the window without clearing, shows the message.
    if (tag() != u"c"_s)
        ui::desktop().msgBox(u"あなたのパートナーの記憶を消去しました"_s, u"メッセージ"_s,
                             ui::MsgStyle::Info);
    // Only our own quiz is taken back: whatever the player copied meanwhile stays.
    if (ui::desktop().clipboardText() == quiz())
        ui::desktop().clearClipboard();
    // This override replaces StageForm's, so the main window is shown here.
    showMain();
}

} // namespace stages
