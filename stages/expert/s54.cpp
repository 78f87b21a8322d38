/*
 * Expert stage 4 requires four separate pieces of state to read 8 when the invisible judge label
 * is clicked. They are the hint button's caption, the window caption stepped by double-clicking
 * the form, the scroll bar and the fourth option. A large captionless button lies over the options
 * and shrinks by 5 twips per click. Passing the judge reveals the clear icon.
 */
#include "stages/expert/s54.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace stages {

s54::s54() : StageForm(u"s54"_s, u"最上級4"_s, {4680, 2130}) {
    // The Tag holds the number shown in the caption; double-clicks step it 4, 5, 6, 7, 8, 9 and
    // back to 4.
    setTag(u"4"_s);
    Command1 = addButton({120, 120, 1095, 375}, u"ヒント1"_s);
    Label2 = addLabel({120, 720, 495, 375});
    Label2->setMouseIcon(pictures::clickCursor());
    Label2->setToolTip(u"判定"_s);
    Image1 = addImage({960, 840, 240, 240}, pictures::clearIcon());
    Image1->setVisible(false);
    Label1 = addLabel({360, 1440, 615, 255}, u"10"_s);
    Label1->setAlignment(ui::Align::Center);
    HScroll1 = addHScroll({240, 1680, 4215, 255}, {.min = 10, .max = 99, .value = 10});
    // Declared before the options, so it lies above them.
    Command2 = addButton({1440, 240, 3015, 1335}, {});
    Option1 = addOption({2880, 360, 495, 255}, u"1"_s);
    Option2 = addOption({2880, 600, 495, 255}, u"2"_s);
    Option3 = addOption({2880, 840, 495, 255}, u"4"_s);
    Option4 = addOption({2880, 1080, 495, 255}, u"8"_s);

    Command1->onClick = [this] { Command1_Click(); };
    onDblClick = [this] { Form_DblClick(); };
    HScroll1->onChange =
        HScroll1->onScroll = [this] { Label1->setCaption(QString::number(HScroll1->value())); };
    Command2->onClick = [this] { Command2_Click(); };
    Label2->onClick = [this] { Label2_Click(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s54::Command1_Click() {
    struct Hint {
        QString caption;
        QString text;
        QString next;
    };
    // Each click shows the hint that matches the current caption and moves to the next one,
    // wrapping from 9 to 1. The judge needs the caption to rest on ヒント8, which happens right after
    // hint 7 is shown.
    static const std::array<Hint, 9> hints = {{
        {u"ヒント1"_s, u"1234567..."_s, u"ヒント2"_s},
        {u"ヒント2"_s, u"8888888888888888"_s, u"ヒント3"_s},
        {u"ヒント3"_s, u"7と9の間"_s, u"ヒント4"_s},
        {u"ヒント4"_s, u"4+4、9-1"_s, u"ヒント5"_s},
        {u"ヒント5"_s, u"僕の好きな数字は８です"_s, u"ヒント6"_s},
        {u"ヒント6"_s, u"現在、８ブーム"_s, u"ヒント7"_s},
        {u"ヒント7"_s, u"とにかく８"_s, u"ヒント8"_s},
        {u"ヒント8"_s, u"何が何でも８"_s, u"ヒント9"_s},
        {u"ヒント9"_s, u"もう、ヒントのネタがありません"_s, u"ヒント1"_s},
    }};
    for (const Hint& h : hints) {
        if (Command1->caption() == h.caption) {
            ui::desktop().msgBox(h.text, u"ヒント"_s, ui::MsgStyle::Info);
            Command1->setCaption(h.next);
            return;
        }
    }
}

void s54::Form_DblClick() {
    static const std::array<std::pair<QString, QString>, 6> next = {{
        {u"4"_s, u"5"_s},
        {u"5"_s, u"6"_s},
        {u"6"_s, u"7"_s},
        {u"7"_s, u"8"_s},
        {u"8"_s, u"9"_s},
        {u"9"_s, u"4"_s},
    }};
    for (const auto& [from, to] : next) {
        // A Tag not found in the table leaves both caption and Tag unchanged.
        if (tag() == from) {
            setCaption(u"最上級"_s + to);
            setTag(to);
            return;
        }
    }
}

void s54::Command2_Click() {
    // The button's right edge is 1440 plus its width, and the options start at 2880. Clearing them
    // takes the width from 3015 down to 1440, about 315 clicks; the floor of 1000 allows this.
    if (Command2->width() > 1000)
        Command2->setWidth(Command2->width() - 5);
}

void s54::Label2_Click() {
    // Option4 is the option captioned 8. Value 88 is shown in Label1 as the bar moves.
    if (Command1->caption() == u"ヒント8"_s && caption() == u"最上級8"_s && HScroll1->value() == 88 &&
        Option4->value())
        Image1->setVisible(true);
}

void s54::Image1_Click() {
    ruvo::StageClear(u"完全な芸術を完成させるために・・・"_s);
    unload();
}

} // namespace stages
