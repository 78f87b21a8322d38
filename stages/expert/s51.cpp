/*
 * Expert stage 1 shows six labeled combo boxes of five words each. The judge button accepts
 * exactly one list index per box. A correct set shows a message, disables the judge and enables
 * the clear button. Clicking the clear button records the clear and closes the stage.
 */
#include "stages/expert/s51.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

s51::s51() : StageForm(u"s51"_s, u"最上級1"_s, {1440, 3975}) {
    Label1 = addLabel({120, 120, 135, 255}, u"1"_s);
    Label2 = addLabel({120, 600, 135, 255}, u"2"_s);
    Label3 = addLabel({120, 1080, 135, 255}, u"3"_s);
    Label4 = addLabel({120, 1560, 135, 255}, u"4"_s);
    Label5 = addLabel({120, 2040, 135, 255}, u"5"_s);
    Label6 = addLabel({120, 2520, 135, 255}, u"6"_s);
    Combo1 =
        addCombo({360, 120, 975, 300}, {u"バラ"_s, u"桜"_s, u"チューリップ"_s, u"ひまわり"_s, u"すみれ"_s});
    Combo2 =
        addCombo({360, 600, 975, 300}, {u"りんご"_s, u"みかん"_s, u"バナナ"_s, u"メロン"_s, u"ぶどう"_s});
    Combo3 = addCombo({360, 1080, 975, 300}, {u"野球"_s, u"サッカー"_s, u"テニス"_s, u"ゴルフ"_s, u"卓球"_s});
    Combo4 = addCombo({360, 1560, 975, 300}, {u"車"_s, u"バイク"_s, u"自転車"_s, u"飛行機"_s, u"船"_s});
    Combo5 = addCombo({360, 2040, 975, 300}, {u"犬"_s, u"猫"_s, u"ネズミ"_s, u"猿"_s, u"ニワトリ"_s});
    Combo6 = addCombo({360, 2520, 975, 300},
                      {u"アメリカ"_s, u"フランス"_s, u"中国"_s, u"イギリス"_s, u"コロンビア"_s});
    Command1 = addButton({120, 3000, 1215, 255}, u"はんてい"_s);
    Command1->setToolTip(u"ひらがなで考えると・・・"_s);
    Command2 = addPictureButton({120, 3360, 1215, 495}, pictures::clearIcon());
    Command2->setEnabled(false);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void s51::Command1_Click() {
    // ひまわり, りんご, ごるふ, ふね, ねこ, ころんびあ: each starts with the kana the last one ends in.
    constexpr std::array<int, 6> chain = {3, 0, 3, 4, 1, 4};
    // combos returns the boxes in the order Combo1 to Combo6, matching the order of chain.
    const auto lists = combos();
    for (int i = 0; i < 6; ++i) {
        // The first mismatch stops the check, so the player learns only that some pick is wrong,
        // not which one.
        if (lists[i]->listIndex() != chain[i]) {
            ui::desktop().msgBox(u"ちがーう"_s, u"ダメ"_s, ui::MsgStyle::Info);
            return;
        }
    }
    ui::desktop().msgBox(u"いいっ"_s, u"ＯＫ"_s, ui::MsgStyle::Info);
    // Disabling the judge keeps the success message from repeating.
    Command1->setEnabled(false);
    Command2->setEnabled(true);
}

void s51::Command2_Click() {
    ruvo::StageClear(u"RUVOで苦悩に陥れるのが私の役目・・・"_s);
    unload();
}

} // namespace stages
