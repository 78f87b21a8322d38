/*
 * Runs intermediate stage 2 as a chain of modal Yes/No boxes. Form_Load asks the first list, then
 * either shows the hidden icon or fails and unloads the form. The first pointer move over the icon
 * asks the second list, checks the record's clear flag at [3][3] and asks one closing question.
 * Only a Yes there sets the icon's tag to "ok"; after that, moves are ignored and a click clears
 * the stage. Any No along the way, or a zero flag, unloads the form.
 */
#include "stages/intermediate/s32.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;
using ui::MsgStyle;

namespace stages {

namespace {

void inform(const QString& text, const QString& title) {
    ui::desktop().msgBox(text, title, MsgStyle::Info);
}

// Returns a function-local static, built once on first use and shared by every later call.
const QStringList& firstRun() {
    static const QStringList questions = {
        u"あなたは今、幸せですか"_s,
        u"悩み事とかありませんですか"_s,
        u"恋をしていますか"_s,
        u"つらいことにも負けずに頑張っていますか"_s,
        u"朝ご飯は毎日食べてますか"_s,
        u"運動してますか"_s,
        u"部屋は散らかっていませんか"_s,
        u"他人の悪口を言ったりしてませんか"_s,
        u"このゲームはおもしろいですか"_s,
    };
    return questions;
}

// The two empty entries still each raise a box with no text, and each must be answered Yes like
// the rest.
const QStringList& secondRun() {
    static const QStringList questions = {
        u"遊んでる？"_s,
        u"あのゲームはおもしろかったね"_s,
        u"絵の具の白色と黒色を混ぜると何色？"_s,
        u"それじゃ、魚類はえら呼吸だけど、人間は何呼吸"_s,
        QString(),
        QString(),
        u"・・・"_s,
        u"んごえｒんｇふぇｒんごのｒなｐｒｍｇ"_s,
        u"ぴっ ぴっ ぴぴぴのぴー"_s,
        u"でっきるかな、でっきるかな、ハテハテふむー"_s,
        u"バクっている訳ではないよ"_s,
        u"っていうか「いいえ」を押せよ"_s,
        u"それじゃ、中級3の問題を解いた？"_s,
    };
    return questions;
}

} // namespace

s32::s32() : StageForm(u"s32"_s, u"中級2"_s, {1485, 750}) {
    Image1 = addImage({600, 240, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);

    Image1->onMouseMove = [this](const ui::MouseArgs&) { Image1_MouseMove(); };
    Image1->onClick = [this] { Image1_Click(); };
}

bool s32::askAll(const QStringList& questions) {
    for (const QString& q : questions)
        if (ui::desktop().msgBox(q, u"質問"_s, MsgStyle::QuestionYesNo) != ui::Answer::Yes)
            return false;
    return true;
}

void s32::fail() {
    inform(u"「はい」で答えないとダメ"_s, u"ダメ"_s);
}

void s32::Form_Load() {
    inform(u"今からいくつか質問をします全て「はい」で答えて下さい"_s, u"メッセージ"_s);
    inform(u"「はい」で答えないとクリアできません"_s, u"メッセージ"_s);
    if (askAll(firstRun())) {
        Image1->setVisible(true);
        return;
    }
    fail();
    // A failed run ends the stage before its window is ever shown: waiting for the window to
    // be activated would leave it empty on screen on a desktop that does not activate new
    // windows.
    unload();
}

void s32::Image1_MouseMove() {
    if (Image1->tag() == u"ok"_s)
        return;
    inform(u"そう簡単にはクリアさせないヨン"_s, u"メッセージ"_s);
    inform(u"引き続き、質問を「はい」のみで答えて下さい"_s, u"メッセージ"_s);
    if (!askAll(secondRun())) {
        fail();
        unload();
        return;
    }
    // Any nonzero flag passes; only 0 counts as not cleared.
    if (ruvo::progress.clearFlag[3][3] == 0) {
        inform(u"うそつき、解いてないだろー"_s, u"うそつきは泥棒の始まり"_s);
        unload();
        return;
    }
    inform(u"あんたにゃ負けたよ"_s, u"お手上げ"_s);
    // A No here fails, whatever the box's text says; only a Yes reaches the tag below.
    if (ui::desktop().msgBox(u"「いいえ」を押すとクリアできます"_s, u"質問終了"_s, MsgStyle::QuestionYesNo) ==
        ui::Answer::No) {
        inform(u"最後で引っかかるなよ"_s, u"最後でダメ"_s);
        unload();
        return;
    }
    inform(u"くっそー、やっぱり引っかからないか"_s, u"本当に質問終了"_s);
    Image1->setTag(u"ok"_s);
}

void s32::Image1_Click() {
    ruvo::StageClear(u"めんどくさい問題だけど、これもすなわち「愛」"_s);
    unload();
}

} // namespace stages
