/*
 * Drives level-4 stage tests with mouse input on a form's real top-level window, and checks what a
 * first clear leaves behind. Control positions in twips become pixels in window coordinates, so a
 * click lands where the player sees the control. Scroll-bar helpers click a sub-control or drag
 * the thumb. savedRecord parses the saved data file, and verifyFirstClear checks it together with
 * the message boxes shown and the main form.
 */
#include "S4Play.h"

#include "core/DataFormat.h"
#include "shell/MainForm.h"
#include "ui/Forms.h"

#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace play4 {

QPoint windowPoint(const ui::Control* control, int xTwips, int yTwips) {
    const QWidget* w = control->widget();
    // Subtracting the widget's own position makes the point local to that widget, which is what
    // mapTo expects.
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
    QWidget* child = window->childAt(pos);
    return child ? child : window;
}

void moveInWindow(const ui::Form& form, QPoint pos) {
    QVERIFY(form.window() && form.window()->windowHandle());
    QTest::mouseMove(form.window()->windowHandle(), pos);
}

void clickInWindow(const ui::Form& form, QPoint pos) {
    QVERIFY(form.window() && form.window()->windowHandle());
    // Moving before clicking gives the window the hover a real pointer would have caused.
    QTest::mouseMove(form.window()->windowHandle(), pos);
    QTest::mouseClick(form.window()->windowHandle(), Qt::LeftButton, {}, pos);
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
    // Each move goes at most 4 pixels per axis, so (10,10) to (10,19) passes 14, 18 and 19,
    // stopping on an exact match.
    constexpr int kStep = 4;
    while (at != target) {
        const QPoint left = target - at;
        at += QPoint(std::clamp(left.x(), -kStep, kStep), std::clamp(left.y(), -kStep, kStep));
        QTest::mouseMove(bar, at);
        if (whileHeld)
            whileHeld();
        // An early stop still releases the button below.
        if (QTest::currentTestFailed())
            break;
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
}

ruvo::Progress savedRecord(const GameFixture& game) {
    const QByteArray text = game.readData();
    const QList<QByteArrayView> lines = ruvo::format::splitLines(text);
    // A wrong line count or a failed parse gives a default Progress; the first line is skipped.
    if (lines.size() != ruvo::format::kLines)
        return {};
    return ruvo::format::readRecord(lines.mid(1)).value_or(ruvo::Progress{});
}

void verifyFirstClear(const GameFixture& game, int level, int stage, const QString& message, int clearCount) {
    QVERIFY(!game.desktop.boxes.isEmpty());
    const auto it =
        std::find_if(game.desktop.boxes.begin(), game.desktop.boxes.end(),
                     [](const ScriptedDesktop::Box& b) { return b.title == u"問題クリア！！"_s; });
    QVERIFY(it != game.desktop.boxes.end());
    QCOMPARE(it->text, message);
    QCOMPARE(it->style, ui::MsgStyle::Info);

    auto* main = ui::forms().find<shell::MainForm>();
    QVERIFY(main && main->isVisible());
    // Buttons are indexed from zero, while the saved arrays use level and stage directly.
    QVERIFY(main->stageButtons()[stage - 1]->fontBold());

    const ruvo::Progress saved = savedRecord(game);
    QCOMPARE(saved.tryCount[level][stage], int16_t(1));
    QCOMPARE(saved.clearFlag[level][stage], ruvo::kTrue);
    QCOMPARE(saved.firstClearTry[level][stage], int16_t(1));
    QCOMPARE(saved.clearCount, int16_t(clearCount));
}

} // namespace play4
