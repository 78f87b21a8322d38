/*
 * Builds the message for players who cleared everything. Command1 starts at 15, and each click
 * counts it down by one and puts that count's line in the snowman's tool tip; a click at 0 closes
 * the window. At 0, a Ctrl+left press on the image asks first and then copies the eight survey
 * questions to the clipboard.
 */
#include "info/master.h"

#include "assets/Pictures.h"
#include "info/Contact.h"
#include "ui/base/Text.h"
#include "ui/desktop/Desktop.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace info {

namespace {

// The tool tip for each count, 0 to 14.
const std::array<QString, 15>& messageLines() {
    // Indexed by the count, so the lines are shown from the last entry back: the first click
    // (count 14) shows the final entry and the click that reaches 0 shows the first.
    static const std::array<QString, 15> lines = {
        u"Ctrl+左クリックでこの内容をクリップボードに保存できます"_s,
        u"あなたからの熱いメールを待っています!!"_s,
        u"8.あなたからの一言（例：ムズカシー）"_s,
        u"7.お名前（匿名、ペンネーム可）"_s,
        u"6.全面クリアーしたときの総トライ数"_s,
        u"5.バージョン情報の王冠アイコンに隠されたメッセージ"_s,
        u"...以下の質問にも答えて下さい"_s,
        u"また、アンケートに協力してくれた方から先着50名の名前をホームページ（"_s + contact::homePage +
            u"）で紹介しますので..."_s,
        u"以上の質問の回答のみをメール（"_s + contact::mailAddress + u"）まで送って下さい"_s,
        u"4.本ソフト「ルヴォる」のあまり良くなかった点を１つ挙げて下さい（無ければ「ない」と記入）"_s,
        u"3.本ソフト「ルヴォる」の良かった点を１つ挙げて下さい（無ければ「ない」と記入）"_s,
        u"2.本ソフト「ルヴォる」の全てのステージをクリアするのに何日かかりましたか"_s,
        u"1.本ソフト「ルヴォる」に点数を付けるとしたら、100点満点中何点ですか"_s,
        u"さて、突然ですが本ソフト「ルヴォる」のアンケートを行っていますのでご協力御願いします"_s,
        u"ルヴォるを最後までプレイしていただき本当にありがとうございます"_s,
    };
    return lines;
}

// The counts whose lines are the survey questions 1 to 8.
constexpr std::array<int, 8> kQuestionCounts = {12, 11, 10, 9, 5, 4, 3, 2};

} // namespace

master::master()
    : Form(u"master"_s, u"ルヴォるマスターのみなさんへ"_s, {3645, 2490},
           {.icon = QIcon(pictures::crownWindowIcon())}) {
    Command1 = addButton({120, 120, 1095, 2175}, u"15"_s);
    Image1 = addImage({1320, 120, 2250, 2250}, pictures::snowman());

    Command1->onClick = [this] { Command1_Click(); };
    Image1->onMouseDown = [this](const ui::MouseArgs& a) { Image1_MouseDown(a); };
}

void master::Command1_Click() {
    if (Command1->caption() == u"0"_s) {
        unload();
        return;
    }
    // Starting from the caption 15, this yields 14 down to 0, the table's indices.
    const int count = static_cast<int>(ui::val(Command1->caption())) - 1;
    Command1->setCaption(ui::str(count));
    Image1->setToolTip(messageLines().at(count));
}

void master::Image1_MouseDown(const ui::MouseArgs& a) {
    constexpr int kLeft = 1;
    constexpr int kCtrl = 2;
    // The copy is offered only after the whole countdown, when the caption reads 0.
    if (a.button != kLeft || a.shift != kCtrl || Command1->caption() != u"0"_s)
        return;
    if (ui::desktop().msgBox(u"隠しメッセージをクリップボードに保存しますか"_s, u"クリップボード保存の確認"_s,
                             ui::MsgStyle::QuestionYesNo) != ui::Answer::Yes)
        return;
    QStringList questions;
    // Walking these counts in order yields questions 1 to 8, which are then joined with CR LF.
    for (int count : kQuestionCounts)
        questions << messageLines()[count];
    ui::desktop().setClipboardText(questions.join(u"\r\n"_s));
}

} // namespace info
