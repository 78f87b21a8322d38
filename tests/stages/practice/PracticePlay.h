#pragma once

#include "GameFixture.h"

#include "ui/Form.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QStyle>

#include <functional>

class QScrollBar;

// What the practice stages' tests share: the pointer as the windowing system delivers it, the
// scroll bar's parts, the record on disk and the proof that a stage was cleared to the end.
namespace practice {

// The stage window of practice stage n, while it is loaded.
ui::Form* stageForm(int stage);

// The pointer moved to, pressed at or clicked at a pixel of the form's client area, delivered
// through the window to whatever lies there.
void moveTo(const ui::Form& form, QPoint clientPixel);
void pressAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button = Qt::LeftButton);
void clickAt(const ui::Form& form, QPoint clientPixel);
// The control (or the bare client area) the pointer meets at that pixel.
QWidget* widgetAt(const ui::Form& form, QPoint clientPixel);

void clickScrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// Takes the thumb with the mouse and drags it, a few pixels at a time, until its centre lies at
// target (in the bar's pixels); whileHeld runs after every step before the button is released.
void dragThumb(QScrollBar* bar, QPoint target, const std::function<void()>& whileHeld = {});

// data.dat on disk, line by line; and the three lines of stage (level, stage): tries, cleared,
// try of the first clear.
QList<QByteArray> savedLines(const GameFixture& game);
QList<QByteArray> savedStage(const GameFixture& game, int level, int stage);

// Clears practice stage n by clickIcon() and follows it through: the clear box with the
// message, shown while the stage window is still up; the stage unloaded; the main window back
// with level 1 selected and only stage n's button bold; on disk the stage cleared on its first
// try and one stage cleared in all.
void clearAndVerify(GameFixture& game, int stage, const QString& message,
                    const std::function<void()>& clickIcon);

} // namespace practice
