#include "stages/final/s61time.h"

#include "core/Sound.h"
#include "stages/final/s61.h"
#include "stages/final/s61a.h"
#include "stages/final/s61b.h"
#include "stages/final/s61c.h"
#include "stages/final/s61d.h"
#include "ui/base/Text.h"
#include "ui/desktop/Desktop.h"
#include "ui/form/Forms.h"
#include "ui/look/Style.h"

#include <QColor>
#include <QFont>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace stages {

namespace {
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
} // namespace

// At the top-left of the screen; below a top panel where the desktop has one, which would cover it.
s61time::s61time()
    : Form(u"s61time"_s, QString(), {1815, 825},
           {.border = ui::Border::None, .showInTaskbar = false, .position = ui::workAreaTopLeft()}) {
    setBackColor(kBlack);
    // The player reads the label's hint while an area window has the focus.
    window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    Timer1 = addTimer(1000, true);
    Timer1->setTag(u"180"_s);
    Timer2 = addTimer(500, false);
    Timer3 = addTimer(1000, false);
    Label1 = addLabel({120, 50, 1695, 255}, u"タイムリミットまで残り"_s);
    Label1->setBackColor(kBlack);
    Label1->setForeColor(QColor(255, 255, 0));
    Label1->setToolTip(u"ここに秘密あり"_s);
    Label2 = addLabel({600, 240, 1005, 525}, u"3:00"_s);
    Label2->setFont(ui::gameFont(26.25, true));
    Label2->setAlignment(ui::Align::Center);
    Label2->setAutoSize(true);
    Label2->setBackColor(kBlack);
    Label2->setForeColor(QColor(255, 255, 255));

    Timer1->onTimer = [this] { Timer1_Timer(); };
    Timer2->onTimer = [this] { Timer2_Timer(); };
    Timer3->onTimer = [this] { Timer3_Timer(); };
    Label1->onDblClick = [this] { Label1_DblClick(); };
}

void s61time::Form_Load() {
    Timer1->setTag(u"180"_s);
}

void s61time::Form_Unload() {
    // Closed from the window manager, the areas are still up: close them too. In the unload
    // chain they are already on their way out and this finds none.
    unloadFinalAreas();
    if (s61* hub = ui::forms().find<s61>())
        hub->unload();
}

void s61time::pause() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Timer3->setEnabled(false);
}

void s61time::resume() {
    Timer1->setEnabled(true);
    const double left = ui::val(Timer1->tag());
    if (left <= 60) {
        Timer2->setEnabled(true);
        Timer3->setEnabled(true);
    }
    if (left <= 1)
        Timer3->setEnabled(false);
}

void s61time::Timer1_Timer() {
    const int left = static_cast<int>(ui::val(Timer1->tag())) - 1;
    Timer1->setTag(ui::str(left));
    Label2->setCaption(ui::minSec(left));
    const QString t = Timer1->tag();
    if (t == u"60"_s) {
        Timer2->setEnabled(true);
        Timer3->setEnabled(true);
    } else if (t == u"30"_s) {
        Timer2->setInterval(250);
        Timer3->setInterval(800);
    } else if (t == u"10"_s) {
        Timer2->setInterval(125);
        Timer3->setInterval(600);
    } else if (t == u"5"_s) {
        Timer3->setInterval(500);
    } else if (t == u"1"_s) {
        Timer3->setEnabled(false);
    } else if (t == u"0"_s) {
        timeOut();
    }
}

void s61time::Timer2_Timer() {
    const QColor next = Label1->backColor() == kRed ? kBlack : kRed;
    Label1->setBackColor(next);
    Label2->setBackColor(next);
    setBackColor(next);
}

void s61time::Timer3_Timer() {
    switch (Timer3->interval()) {
    case 1000:
        ruvo::playBeep(1);
        break;
    case 800:
        ruvo::playBeep(2);
        break;
    case 600:
        ruvo::playBeep(3);
        break;
    case 500:
        ruvo::playBeep(4);
        break;
    default:
        break;
    }
}

// Again while already slow changes nothing: the interval it has leaves the timer running.
void s61time::Label1_DblClick() {
    Label1->setForeColor(QColor(0, 255, 0));
    Timer1->setInterval(1200);
    Label1->setToolTip(u"約1.2秒で1秒"_s);
}

void s61time::timeOut() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    ui::desktop().msgBox(u"時間切れ"_s, u"タイムリミット"_s, ui::MsgStyle::Info);
    unloadFinalAreas();
    // With no area left to run the chain, the countdown still closes itself and the hub.
    unload();
}

void unloadFinalAreas() {
    if (s61d* o = ui::forms().find<s61d>())
        o->unload();
    if (s61c* v = ui::forms().find<s61c>())
        v->unload();
    if (s61b* u = ui::forms().find<s61b>())
        u->unload();
    if (s61a* r = ui::forms().find<s61a>())
        r->unload();
}

} // namespace stages
