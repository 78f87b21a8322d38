/*
 * Runs area O, a maze of path pieces (Label2) and black blocks (Label1) stacked by the order they
 * are declared. Moving onto the start box sets the form's Tag to "S", which arms a run. While
 * armed, moving over black or pressing on any path piece calls fail, which disarms the run and
 * minimises the window. Reaching the goal piece while armed hides the decoy over the clear icon.
 * Clicking that icon stops the countdown and clears the stage.
 */
#include "stages/final/s61d.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "stages/final/FinalStages.h"
#include "stages/final/s61c.h"
#include "stages/final/s61time.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace stages {

s61d::s61d() : Form(u"s61d"_s, u"スタートへＧＯ"_s, {4680, 3195}, finalSettings()) {
    // Declared from the top of the stack down: an earlier control covers a later one.
    auto path = [this](int i, const ui::Rect& r, const QString& caption = {}) {
        Label2[i] = addLabel(r, caption);
        Label2[i]->setIndex(i);
        Label2[i]->setAlignment(ui::Align::Center);
    };
    auto black = [this](int i, const ui::Rect& r) {
        Label1[i] = addLabel(r);
        Label1[i]->setIndex(i);
        Label1[i]->setBackColor(QColor(0, 0, 0));
    };
    // The decoy is declared before the clear icon at the same place, so it covers the icon.
    Image2 = addImage({2520, 1320, 240, 240}, pictures::decoyIcon());
    path(15, {120, 120, 720, 300}, u"スタート"_s);
    // Piece 15 starts hidden so that the start box gets the pointer. Once shown, it covers the
    // start box, and a move there no longer sets the Tag and caption again.
    Label2[15]->setVisible(false);
    // Black blocks 1 to 4 are declared before the path pieces, so they lie across the path as
    // obstacles.
    black(4, {2760, 1920, 255, 135});
    black(3, {2400, 1980, 255, 135});
    black(2, {1080, 360, 495, 135});
    black(1, {2040, 1920, 255, 100});
    path(13, {2880, 1440, 585, 60});
    path(12, {3360, 1440, 105, 660});
    path(11, {1560, 1920, 1905, 180});
    path(10, {1560, 960, 105, 1140});
    path(9, {1560, 960, 2265, 60});
    path(8, {3720, 960, 105, 1620});
    path(7, {1080, 2520, 2745, 75});
    path(6, {1080, 360, 135, 2220});
    path(5, {1080, 360, 3195, 180});
    path(4, {4200, 360, 75, 1500});
    path(3, {4200, 1800, 135, 1140});
    path(2, {360, 2880, 3945, 180});
    path(1, {360, 360, 135, 2580});
    path(0, {120, 120, 720, 300}, u"スタート"_s);
    // This is declared after the decoy and before goal piece 14, so it lies under the decoy and
    // over the goal.
    Image1 = addImage({2520, 1320, 240, 240}, pictures::clearIcon());
    Image1->setMouseIcon(pictures::clickCursor());
    path(14, {2280, 1200, 705, 540});
    // Declared last, black 0 lies under everything and fills the window, so any pointer off the
    // path touches black.
    black(0, {0, 0, 4695, 3255});

    for (ui::Label* piece : Label2) {
        // Each piece's handler is given its own index so that Label2_MouseMove can tell the start
        // box (0) from the goal (14).
        const int i = piece->index();
        piece->onMouseMove = [this, i](const ui::MouseArgs&) { Label2_MouseMove(i); };
        piece->onMouseDown = [this](const ui::MouseArgs&) { Label2_MouseDown(); };
    }
    for (ui::Label* block : Label1)
        block->onMouseMove = [this](const ui::MouseArgs&) { Label1_MouseMove(); };
    Image1->onClick = [this] { Image1_Click(); };
}

void s61d::Form_Unload() {
    if (s61c* v = ui::forms().find<s61c>())
        v->unload();
}

void s61d::Label2_MouseMove(int index) {
    if (index == 0) {
        setTag(u"S"_s);
        setCaption(u"黒い所にさわるな（エリアＯ）"_s);
        Label2[15]->setVisible(true);
    }
    // Without an armed run, the decoy stays over the icon even when the pointer reaches the goal.
    if (index == 14 && tag() == u"S"_s)
        Image2->setVisible(false);
}

void s61d::Label2_MouseDown() {
    // A click anywhere on the path counts as a failure, so the player cannot click until the decoy
    // is gone.
    if (tag() == u"S"_s)
        fail(u"クリックするな"_s);
}

void s61d::Label1_MouseMove() {
    if (tag() == u"S"_s)
        fail(u"スタートからやり直し"_s);
}

void s61d::fail(const QString& caption) {
    setCaption(caption);
    setTag(QString());
    // The player must restore the window and start again from the start box.
    setWindowState(ui::WindowState::Minimized);
    Image2->setVisible(true);
    Label2[15]->setVisible(false);
}

void s61d::Image1_Click() {
    if (s61time* countdown = ui::forms().find<s61time>())
        countdown->stop();
    ruvo::StageClear(u"おめでとう!!あなたは私の全てのルヴォを解くことができました"_s);
    ui::desktop().msgBox(u"最後まであきらめずにプレイしてくれて本当にありがとう"_s, u"ルヴォるマスターへ"_s,
                         ui::MsgStyle::Info);
    if (ruvo::MainWindowHooks* main = ruvo::mainWindowHooks())
        main->showMasterItem();
    // This unload starts the chain: O closes V, V closes U, U closes R, R closes the countdown,
    // and the countdown closes the hub.
    unload();
}

} // namespace stages
