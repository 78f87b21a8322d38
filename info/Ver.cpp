/*
 * Builds the version window and drives its three behaviours. Form_Load shows the crown when the
 * final stage is cleared. Timer1 then counts Label2 up in steps of 0.11; when it ends, it stops
 * itself, starts Timer2 and gives Image2 a tool tip that depends on the crown. Timer2 then swaps
 * Image2 between two hidden snowman frames. Picking a combo entry puts the matching contact value
 * in Label4 and enables the copy button, which copies that caption.
 */
#include "info/Ver.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "info/Contact.h"
#include "ui/base/Text.h"
#include "ui/desktop/Desktop.h"
#include "ui/look/Style.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace info {

Ver::Ver() : Form(u"Ver"_s, u"ルヴォるのバージョン情報"_s, {4650, 1545}) {
    // Starts disabled because Label4 is created with no caption; only Combo1_Click enables it,
    // once a real entry is picked.
    Command2 = addButton({2640, 1080, 1335, 375}, u"コピー(&C)"_s);
    Command2->setEnabled(false);
    Command2->setToolTip(u"コンボボックスの内容をクリップボードにコピー"_s);
    Command2->setMouseIcon(pictures::clickCursor());
    Combo1 = addCombo({960, 480, 3015, 300},
                      {u"ニフティサーブＩＤ"_s, u"Ｅメールアドレス"_s, u"ホームページアドレス"_s});
    Combo1->setToolTip(u"コンボボックスを選択すると内容が表示"_s);
    Combo1->setMouseIcon(pictures::selectCursor());
    // Only Timer1_Timer switches this timer on, so the snowman starts moving only after the count
    // has ended.
    Timer2 = addTimer(500, false);
    Command1 = addButton({960, 1080, 1335, 375}, u"OK"_s);
    Command1->setToolTip(u"バージョン情報を閉じる"_s);
    Command1->setMouseIcon(pictures::clickCursor());
    setDefaultButton(Command1);
    Timer1 = addTimer(10, true);
    Image5 = addImage({600, 120, 300, 315}, pictures::crown());
    Image5->setVisible(false);
    Image5->setToolTip(u"マスター"_s);
    Image5->setMouseIcon(pictures::hintCursor());
    Image2 = addImage({120, 600, 495, 495});
    Label4 = addLabel({960, 840, 60, 180});
    Label4->setAutoSize(true);
    Label3 = addLabel({120, 1200, 615, 225}, u"VELDOR"_s);
    // Our gothic sets the handle a little wider than the width the window was drawn for.
    Label3->setWidth(std::max(
        Label3->width(), ui::toTwips(QFontMetrics(Label3->font()).horizontalAdvance(Label3->caption()))));
    Label3->setToolTip(contact::handleReading);
    Label3->setMouseIcon(pictures::hintCursor());
    Image1 = addImage({120, 0, 480, 480}, pictures::windowIcon());
    Image1->setToolTip(u"少しだけ簡単になりました"_s);
    Image1->setMouseIcon(pictures::hintCursor());
    Label2 = addLabel({3600, 120, 495, 255});
    Label2->setFont(ui::gameFont(9.75, true));
    Label1 = addLabel({960, 120, 2655, 255}, u"ルヴォる　ＥＡＳＹバージョン"_s);
    Label1->setFont(ui::gameFont(9.75));
    // Image3 and Image4 stay hidden; they only hold the two frames that Timer2_Timer copies into
    // Image2.
    Image3 = addImage({120, 600, 480, 480}, pictures::snowmanFrame1());
    Image3->setVisible(false);
    Image4 = addImage({120, 600, 480, 480}, pictures::snowmanFrame2());
    Image4->setVisible(false);

    Timer1->onTimer = [this] { Timer1_Timer(); };
    Timer2->onTimer = [this] { Timer2_Timer(); };
    Combo1->onClick = [this] { Combo1_Click(); };
    Command2->onClick = [this] { ui::desktop().setClipboardText(Label4->caption()); };
    Command1->onClick = [this] { unload(); };
}

void Ver::Form_Load() {
    if (ruvo::progress.clearFlag[6][1] == ruvo::kTrue)
        Image5->setVisible(true);
}

void Ver::Timer1_Timer() {
    // The tag carries the next value from tick to tick; on the first tick it is empty and starts
    // at 0.
    if (Timer1->tag().isEmpty())
        Timer1->setTag(u"0"_s);
    const double version = ui::val(Timer1->tag());
    // Shows the value before the step: the ticks show 0.00, 0.11, 0.22 and so on. The eleventh
    // tick shows 1.10 while the tag becomes 1.21, which ends the count.
    Label2->setCaption(QString::number(version, 'f', 2));
    // Stored as 15-digit text each step, so the eleventh sum reads exactly "1.21".
    Timer1->setTag(ui::str(version + 0.11));
    if (Timer1->tag() != u"1.21"_s)
        return;
    Timer1->setEnabled(false);
    Timer2->setEnabled(true);
    // Depends on the crown's visibility, which Form_Load set, so players who cleared the final
    // stage get a different hint.
    Image2->setToolTip(Image5->visible() ? u"「6.ファイナル」の1ボタンにおまけの問題が隠されています"_s
                                         : u"ＶＥＬＤＯＲはいつもあなたのそばにいます"_s);
    Image2->setMouseIcon(pictures::hintCursor());
}

void Ver::Timer2_Timer() {
    // Image2 has no picture on the first tick, so nothing matches and it gets frame 1; after that
    // each tick flips the frame by comparing cache keys.
    const bool showsFrame1 = Image2->picture().cacheKey() == Image3->picture().cacheKey();
    Image2->setPicture(showsFrame1 ? Image4->picture() : Image3->picture());
}

void Ver::Combo1_Click() {
    // Enabled first so that every listed entry leaves copying on; only index -1, no selection,
    // turns it off again and empties Label4.
    Command2->setEnabled(true);
    switch (Combo1->listIndex()) {
    case -1:
        Command2->setEnabled(false);
        Label4->setCaption(QString());
        break;
    case 0:
        Label4->setCaption(contact::memberId);
        break;
    case 1:
        Label4->setCaption(contact::mailAddress);
        break;
    case 2:
        Label4->setCaption(contact::homePage);
        break;
    default:
        break;
    }
}

} // namespace info
