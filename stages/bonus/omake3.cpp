/*
 * Bonus stage 3 uses a scroll bar that starts with the range 1 to 10. The bar gains one step of
 * range each time the thumb reaches its maximum and then returns to 1, up to a maximum of 106. The
 * bar's own Tag records which end is awaited next. The caption shows five characters of the form's
 * Tag from the bar's value on, and the picture button is enabled only at value 106.
 */
#include "stages/bonus/omake3.h"

#include "assets/Pictures.h"
#include "ui/base/Text.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace stages {

omake3::omake3()
    : StageForm(u"omake3"_s, u"おまけ3"_s, {2730, 585}, {.icon = QIcon(pictures::crownWindowIcon())}) {
    setTag(
        u"　　　　　　　　　　　　　　　　　　　　　　　・・・　　・・　　･　　・　あれっ　　なんだこれは　　　　　　　　　　　　　　　　がんばれっ　　　　フレー　フレー　ガーーーンーーーバーーーレッ　　もーすこし　　　おわりだよ"_s);
    // Only the mouse focuses the bar; the box below the client edge holds the keyboard unseen.
    Text1 = addText({240, 720, 615, 270}, u"Text1"_s);
    HScroll1 = addHScroll({120, 120, 1815, 255}, {.min = 1, .max = 10, .value = 1});
    HScroll1->setTag(u"MAX"_s);
    HScroll1->setTabStop(false);
    Command1 = addPictureButton({2160, 120, 495, 375}, pictures::clearIcon());
    Command1->setEnabled(false);

    HScroll1->onChange = HScroll1->onScroll = [this] { HScroll1_Change(); };
    Command1->onClick = [this] { Command1_Click(); };
}

void omake3::HScroll1_Change() {
    if (HScroll1->value() == HScroll1->max() && HScroll1->tag() == u"MAX"_s)
        HScroll1->setTag(u"MIN"_s);
    // Example: with max 10, reaching 10 flips the tag to MIN; returning to 1 flips it back to MAX
    // and raises max to 11. The cap of 106 means 96 round trips from the start.
    if (HScroll1->value() == 1 && HScroll1->tag() == u"MIN"_s && HScroll1->max() < 106) {
        HScroll1->setTag(u"MAX"_s);
        HScroll1->setMax(HScroll1->max() + 1);
    }
    // The caption is rebuilt on every move, so the text window slides with the thumb.
    setCaption(u"おまけ3　　　　"_s + ui::mid(tag(), HScroll1->value(), 5));
    Command1->setEnabled(HScroll1->value() == 106);
}

void omake3::Command1_Click() {
    ui::desktop().msgBox(u"もうネタ切れです"_s, u"問題クリア！！"_s, ui::MsgStyle::Info);
    unload();
}

} // namespace stages
