/*
 * Input and inspection helpers for stage tests. They turn client-area positions into QTest mouse
 * events on a form's top-level window, walk the pointer pixel by pixel to find the first control
 * touched, move windows as a window manager would, and drive scroll bars. They also read back the
 * saved progress record. Each positional helper takes client-area coordinates and maps them
 * through inWindow, so callers need not know where the client area sits in the window.
 * verifyFirstClear checks the last message box, the main window and the saved record together
 * after a stage is cleared.
 */
#include "IntermediatePlay.h"

#include "core/DataFormat.h"
#include "shell/MainForm.h"
#include "ui/Forms.h"

#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace play {

namespace {

// QTest mouse events on a QWindow take coordinates in that window, so client positions are mapped
// through the client widget into the top-level widget.
QPoint inWindow(const ui::Form& form, QPoint clientPixel) {
    return form.clientArea()->mapTo(form.window(), clientPixel);
}

} // namespace

QPoint pixel(int xTwips, int yTwips) {
    return {ui::toPixels(xTwips), ui::toPixels(yTwips)};
}

// Gives the centre in the widget's parent coordinates.
QPoint centreOf(const ui::Control* control) {
    return control->widget()->geometry().center();
}

void moveTo(const ui::Form& form, QPoint clientPixel) {
    QVERIFY(form.window() && form.window()->windowHandle());
    QTest::mouseMove(form.window()->windowHandle(), inWindow(form, clientPixel));
}

void clickAt(const ui::Form& form, QPoint clientPixel) {
    QPointer<QWindow> w = form.window() ? form.window()->windowHandle() : nullptr;
    QVERIFY(w);
    const QPoint at = inWindow(form, clientPixel);
    QTest::mouseMove(w, at);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    gui::settle();
}

// The QPointer turns null if the press destroyed the window, in which case the release is skipped.
void pressAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button) {
    QPointer<QWindow> w = form.window() ? form.window()->windowHandle() : nullptr;
    QVERIFY(w);
    const QPoint at = inWindow(form, clientPixel);
    QTest::mousePress(w, button, {}, at);
    if (w)
        QTest::mouseRelease(w, button, {}, at);
    gui::settle();
}

// Returns null outside the client area, and the client itself where no child covers the point.
QWidget* widgetAt(const ui::Form& form, QPoint clientPixel) {
    QWidget* client = form.clientArea();
    if (!client->rect().contains(clientPixel))
        return nullptr;
    QWidget* child = client->childAt(clientPixel);
    return child ? child : client;
}

// Returns the first widget under the pointer other than the client area, checked before each move.
// Returns null if the list is empty, the form has no window, the form unloads midway, or the route
// ends without touching anything.
QWidget* walk(const ui::Form& form, const QList<QPoint>& clientPixels) {
    // The form may unload itself under the pointer.
    QPointer<ui::Form> alive(const_cast<ui::Form*>(&form));
    QWidget* client = form.clientArea();
    if (clientPixels.isEmpty() || !form.window())
        return nullptr;
    QPoint at = clientPixels.first();
    auto step = [&](QPoint p) -> QWidget* {
        QWidget* under = widgetAt(*alive, p);
        QTest::mouseMove(alive->window()->windowHandle(), inWindow(*alive, p));
        return under && under != client ? under : nullptr;
    };
    if (QWidget* touched = step(at))
        return touched;
    for (qsizetype i = 1; i < clientPixels.size(); ++i) {
        const QPoint to = clientPixels[i];
        // For example, from (0,0) to (3,1) the steps are (1,0), (2,0), (3,0), then (3,1), because
        // a tie between the axes goes to x.
        while (at != to) {
            if (!alive || !alive->isLoaded())
                return nullptr;
            const QPoint d = to - at;
            // One pixel at a time, the longer way first, as a steady hand draws a line.
            if (std::abs(d.x()) >= std::abs(d.y()))
                at.rx() += d.x() > 0 ? 1 : -1;
            else
                at.ry() += d.y() > 0 ? 1 : -1;
            if (QWidget* touched = step(at))
                return touched;
        }
    }
    return nullptr;
}

void windowManagerMove(const ui::Form& form, QPoint clientTopLeft) {
    QWidget* w = form.window();
    QVERIFY(w);
    // The window manager moves the frame; the client area goes with it.
    const QPoint inside = form.clientArea()->mapTo(w, QPoint(0, 0));
    // For example, if the client's top-left sits at (0, 20) in the window, asking for (100, 100)
    // places the window at (100, 80).
    w->setGeometry(QRect(clientTopLeft - inside, w->size()));
    gui::settle();
}

void clickScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    const QPoint at = gui::scrollBarPart(bar, part).center();
    QTest::mouseMove(bar, at);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
}

void dragThumb(QScrollBar* bar, QPoint target, const std::function<void()>& whileHeld) {
    QPoint at = gui::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mouseMove(bar, at);
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    QVERIFY(bar->isSliderDown());
    // Each move goes at most 4 px on each axis, so (10,10) to (20,13) takes three moves: (14,13),
    // (18,13), (20,13). whileHeld runs after every move.
    constexpr int kStep = 4;
    while (at != target) {
        const QPoint left = target - at;
        at += QPoint(std::clamp(left.x(), -kStep, kStep), std::clamp(left.y(), -kStep, kStep));
        QTest::mouseMove(bar, at);
        if (whileHeld)
            whileHeld();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
}

// Skips the first line and parses the rest. A wrong line count or a failed parse gives a default
// Progress, so the caller's comparisons fail rather than read garbage.
ruvo::Progress savedRecord(const GameFixture& game) {
    const QByteArray text = game.readData();
    const QList<QByteArrayView> lines = ruvo::format::splitLines(text);
    if (lines.size() != ruvo::format::kLines)
        return {};
    return ruvo::format::readRecord(lines.mid(1)).value_or(ruvo::Progress{});
}

// Checks the last box, that only the main window is left, and the saved entry at index 3 for the
// stage: one try, cleared, first cleared on try one. stage is 1-based, hence stage - 1 into
// stageButtons.
void verifyFirstClear(const GameFixture& game, int stage, const QString& message, int clearCount) {
    QVERIFY(!game.desktop.boxes.isEmpty());
    const ScriptedDesktop::Box& box = game.desktop.boxes.last();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, u"問題クリア！！"_s);
    QCOMPARE(box.style, ui::MsgStyle::Info);

    auto* main = ui::forms().find<shell::MainForm>();
    QVERIFY(main && main->isVisible());
    QCOMPARE(ui::forms().count(), 1); // the stage and any window of its own are gone
    QCOMPARE(main->Combo1->listIndex(), 2);
    QVERIFY(main->stageButtons()[stage - 1]->fontBold());

    const ruvo::Progress saved = savedRecord(game);
    QCOMPARE(saved.tryCount[3][stage], int16_t(1));
    QCOMPARE(saved.clearFlag[3][stage], ruvo::kTrue);
    QCOMPARE(saved.firstClearTry[3][stage], int16_t(1));
    QCOMPARE(saved.clearCount, int16_t(clearCount));
}

} // namespace play
