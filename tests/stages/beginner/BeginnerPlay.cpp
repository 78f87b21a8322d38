/*
 * Helpers the beginner-stage tests share for driving and checking a form as a player would.
 * windowPoint turns a twip offset inside a control into a pixel point of its top-level window.
 * widgetAt and reachable then ask which widget really lies at that point, and the move and click
 * helpers send the pointer to it through the window's handle. savedRecord parses the data the
 * fixture reads back, and verifyFirstClear checks the last message box, the main form and that
 * record together.
 */
#include "BeginnerPlay.h"

#include "core/DataFormat.h"
#include "shell/MainForm.h"
#include "ui/Forms.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace play {

// Control positions are twips on the form, while the widget's own x and y are pixels in its
// parent. Subtracting them gives a point in the widget's local coordinates before mapping it up to
// the window.
QPoint windowPoint(const ui::Control* control, int xTwips, int yTwips) {
    const QWidget* w = control->widget();
    const QPoint inside(ui::toPixels(control->left() + xTwips) - w->x(),
                        ui::toPixels(control->top() + yTwips) - w->y());
    return w->mapTo(w->window(), inside);
}

QPoint windowCentre(const ui::Control* control) {
    return windowPoint(control, control->width() / 2, control->height() / 2);
}

QWidget* widgetAt(const ui::Form& form, QPoint pos) {
    QWidget* window = form.window();
    if (!window || !window->rect().contains(pos))
        return nullptr;
    // childAt yields the deepest visible child, so a control covered by another one reports the
    // cover, not itself.
    QWidget* child = window->childAt(pos);
    return child ? child : window;
}

bool reachable(const ui::Control* control, int xTwips, int yTwips) {
    return widgetAt(control->form(), windowPoint(control, xTwips, yTwips)) == control->widget();
}

void moveInWindow(const ui::Form& form, QPoint pos) {
    QVERIFY(form.window() && form.window()->windowHandle());
    QTest::mouseMove(form.window()->windowHandle(), pos);
}

void clickInWindow(const ui::Form& form, QPoint pos) {
    QVERIFY(form.window() && form.window()->windowHandle());
    QTest::mouseMove(form.window()->windowHandle(), pos);
    QTest::mouseClick(form.window()->windowHandle(), Qt::LeftButton, {}, pos);
    gui::settle();
}

QString toolTipShown(const ui::Control* control) {
    QWidget* w = control->widget();
    const QPoint pos = w->rect().center();
    // Hiding first makes isVisible reflect only this event, and hiding again leaves no tip behind
    // for the next call.
    QToolTip::hideText();
    QHelpEvent rest(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QCoreApplication::sendEvent(w, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

ruvo::Progress savedRecord(const GameFixture& game) {
    const QByteArray text = game.readData();
    const QList<QByteArrayView> lines = ruvo::format::splitLines(text);
    // A file with the wrong line count, or a record readRecord cannot parse, gives a
    // default-constructed record. The first line is skipped before parsing.
    if (lines.size() != ruvo::format::kLines)
        return {};
    return ruvo::format::readRecord(lines.mid(1)).value_or(ruvo::Progress{});
}

void verifyFirstClear(const GameFixture& game, int stage, const QString& message) {
    QVERIFY(!game.desktop.boxes.isEmpty());
    const ScriptedDesktop::Box& box = game.desktop.boxes.last();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, u"問題クリア！！"_s);
    QCOMPARE(box.style, ui::MsgStyle::Info);

    auto* main = ui::forms().find<shell::MainForm>();
    QVERIFY(main && main->isVisible());
    QVERIFY(main->stageButtons()[stage - 1]->fontBold());

    const ruvo::Progress saved = savedRecord(game);
    // Every count is expected at 1, so this holds only for a stage cleared on its first try with
    // no earlier clear in the fixture.
    QCOMPARE(saved.tryCount[2][stage], int16_t(1));
    QCOMPARE(saved.clearFlag[2][stage], ruvo::kTrue);
    QCOMPARE(saved.firstClearTry[2][stage], int16_t(1));
    QCOMPARE(saved.clearCount, int16_t(1));
}

} // namespace play
