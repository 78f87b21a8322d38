/*
 * Builds the how-to window, whose four bottom buttons form a tiny puzzle. Each click marks its
 * button with an asterisk, and once all four are marked the hidden icon Image2 appears; clicking
 * the icon shows a short message box.
 */
#include "info/howto.h"

#include "assets/Pictures.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace info {

howto::howto() : Form(u"howto"_s, u"ルヴォるの楽しみ方"_s, {4680, 2865}) {
    Command4 = addButton({2880, 2400, 375, 255}, QString());
    Command3 = addButton({2280, 2400, 375, 255}, QString());
    Command2 = addButton({1680, 2400, 375, 255}, QString());
    Command1 = addButton({1080, 2400, 375, 255}, QString());
    Image2 = addImage({3600, 2400, 240, 240}, pictures::clearIcon());
    Image2->setVisible(false);
    Label4 = addLabel({240, 2040, 3975, 255}, u"例：下のボタンをすべて押すとアイコンが出現します"_s);
    Image1 = addImage({240, 1320, 240, 240}, pictures::clearIcon());
    Label2 = addLabel({480, 960, 3015, 255}, u"各問題に設定された条件をクリアすると"_s);
    Label1 = addLabel(
        {240, 240, 4095, 615},
        u"フォーム上に配置されたコントロール（ボタンやスクロールバー）を適当にいじくって隠されたアイコンを探す謎解きゲームです"_s);
    Label3 = addLabel({600, 1320, 3615, 375},
                      u"アイコンが出現します アイコンをクリックするとクリアしたことになります"_s);

    // Each lambda captures its own button, so one handler serves all four.
    for (ui::Button* b : {Command1, Command2, Command3, Command4})
        b->onClick = [this, b] { Command_Click(b); };
    Image2->onClick = [this] { Image2_Click(); };
}

void howto::Command_Click(ui::Button* button) {
    button->setCaption(u"*"_s);
    // The buttons start with empty captions, so the joined text equals four asterisks only after
    // each button has been clicked once; a second click on a button just rewrites its asterisk.
    const QString all = Command1->caption() + Command2->caption() + Command3->caption() + Command4->caption();
    if (all == u"****"_s)
        Image2->setVisible(true);
}

void howto::Image2_Click() {
    ui::desktop().msgBox(u"わかった？"_s, u"確認"_s, ui::MsgStyle::Info);
}

} // namespace info
