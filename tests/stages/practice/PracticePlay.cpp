/*
 * Helpers that drive a practice stage the way a player would and then check the result. Pointer
 * helpers map a client-area pixel into the top-level widget's coordinates and send the event to
 * that widget's QWindow, so the event reaches whatever control lies there. Scroll-bar helpers
 * click or drag the parts the current style reports. The saved data file is split into lines, and
 * one stage's three lines are cut from it. clearAndVerify hooks the desktop's onBox callback only
 * for the length of clickIcon, because that callback refers to its own locals.
 */
#include "PracticePlay.h"

#include "shell/MainForm.h"
#include "ui/Forms.h"

#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace practice {

namespace {

// Null when the form has no top-level widget or that widget has no native window yet. The callers
// check for this.
QWindow* windowOf(const ui::Form& form) {
    return form.window() ? form.window()->windowHandle() : nullptr;
}

// QTest's mouse functions for a QWindow take coordinates local to that window, so the client pixel
// is mapped up to the top-level widget.
QPoint inWindow(const ui::Form& form, QPoint clientPixel) {
    return form.clientArea()->mapTo(form.window(), clientPixel);
}

} // namespace

// Practice forms are found by name, "s1" followed by the stage number, so stage 3 gives "s13".
ui::Form* stageForm(int stage) {
    return ui::forms().find(u"s1%1"_s.arg(stage));
}

void moveTo(const ui::Form& form, QPoint clientPixel) {
    QWindow* w = windowOf(form);
    QVERIFY(w);
    QTest::mouseMove(w, inWindow(form, clientPixel));
}

void pressAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button) {
    // A QPointer becomes null if the window is destroyed during the press, instead of being left
    // dangling.
    QPointer<QWindow> w = windowOf(form);
    QVERIFY(w);
    const QPoint at = inWindow(form, clientPixel);
    QTest::mousePress(w, button, {}, at);
    // The press may have unloaded the form; the button still comes up.
    if (w)
        QTest::mouseRelease(w, button, {}, at);
    gui::settle();
}

void clickAt(const ui::Form& form, QPoint clientPixel) {
    QWindow* w = windowOf(form);
    QVERIFY(w);
    const QPoint at = inWindow(form, clientPixel);
    // The pointer moves there before the click, so the target sees it arrive first, as it would
    // from a real mouse.
    QTest::mouseMove(w, at);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    gui::settle();
}

// Null outside the client area. Otherwise the deepest child at that pixel, or the client area
// itself where nothing covers it.
QWidget* widgetAt(const ui::Form& form, QPoint clientPixel) {
    QWidget* client = form.clientArea();
    if (!client->rect().contains(clientPixel))
        return nullptr;
    QWidget* child = client->childAt(clientPixel);
    return child ? child : client;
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
    // This check only passes if the press landed on the thumb itself rather than on the track.
    QVERIFY(bar->isSliderDown());
    constexpr int kStep = 4;
    while (at != target) {
        const QPoint left = target - at;
        // Each step moves at most 4 pixels on each axis, and the last step is clamped to what
        // remains. From x 50 to 61 the pointer goes 54, 58, 61, so it lands on target exactly and
        // the loop ends.
        at += QPoint(std::clamp(left.x(), -kStep, kStep), std::clamp(left.y(), -kStep, kStep));
        QTest::mouseMove(bar, at);
        if (whileHeld)
            whileHeld();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
}

QList<QByteArray> savedLines(const GameFixture& game) {
    QByteArray file = game.readData();
    // CRLF becomes LF, and the empty piece after the final newline is dropped, so each element is
    // one stored line.
    file.replace("\r\n", "\n");
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QByteArray> savedStage(const GameFixture& game, int level, int stage) {
    const QList<QByteArray> lines = savedLines(game);
    // One leading line, then three lines per stage and five stages per level. Level 1 stage 3
    // starts at 1 + 2*3 = 7; level 3 stage 4 starts at 1 + 13*3 = 40. A file too short for the
    // slice yields an empty list.
    const int first = 1 + ((level - 1) * 5 + (stage - 1)) * 3;
    return first + 3 <= lines.size() ? lines.mid(first, 3) : QList<QByteArray>();
}

void clearAndVerify(GameFixture& game, int stage, const QString& message,
                    const std::function<void()>& clickIcon) {
    auto* main = ui::forms().find<shell::MainForm>();
    QVERIFY(main);
    QVERIFY(stageForm(stage));
    // Only boxes raised from here on are checked, so earlier boxes cannot satisfy the checks.
    const qsizetype before = game.desktop.boxes.size();
    QList<bool> stageUpAtBox;
    // For each box, records whether the stage was still showing and the main window still hidden
    // at the moment the box appeared.
    game.desktop.onBox = [&](const ScriptedDesktop::Box&) {
        const ui::Form* form = stageForm(stage);
        stageUpAtBox << (form && form->isVisible() && !main->isVisible());
    };
    clickIcon();
    gui::settle();
    // The callback is cleared here because it refers to locals of this function.
    game.desktop.onBox = nullptr;

    QVERIFY(game.desktop.boxes.size() > before);
    const ScriptedDesktop::Box& box = game.desktop.boxes[before];
    QCOMPARE(box.title, u"問題クリア！！"_s);
    QCOMPARE(box.text, message);
    QVERIFY(box.style == ui::MsgStyle::Info);
    // stageUpAtBox could be empty without failing this check, but the box count checked above
    // rules that out.
    QVERIFY(!stageUpAtBox.contains(false));

    QVERIFY(!stageForm(stage));
    QVERIFY(main->isVisible());
    QCOMPARE(main->Combo1->listIndex(), 0);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(main->stageButtons()[n - 1]->fontBold(), n == stage);

    QCOMPARE(savedStage(game, 1, stage), (QList<QByteArray>{"1", "True", "1"}));
    QCOMPARE(savedLines(game).value(80), QByteArray("1")); // clearCount
}

} // namespace practice
