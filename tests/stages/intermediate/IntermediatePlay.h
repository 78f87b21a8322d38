#pragma once

#include "GameFixture.h"

#include "core/ruvo.h"
#include "ui/Form.h"

#include <QList>
#include <QPoint>
#include <QStyle>

#include <functional>

class QScrollBar;
class QWidget;

// What the intermediate stages' tests share: the pointer as the windowing system delivers it,
// the record on disk and the proof that a stage was cleared to the end.
namespace play {

// A point of the form's client area, in twips, as a pixel of the client area.
QPoint pixel(int xTwips, int yTwips);
// The centre of a control, in the client area's pixels.
QPoint centreOf(const ui::Control* control);

// The pointer moved to, or clicked at, a pixel of the form's client area, delivered through the
// window to whatever lies there.
void moveTo(const ui::Form& form, QPoint clientPixel);
void clickAt(const ui::Form& form, QPoint clientPixel);
void pressAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button = Qt::LeftButton);
// The widget the pointer meets at a pixel of the client area: a control's, the client area's own
// over its bare surface, null outside it.
QWidget* widgetAt(const ui::Form& form, QPoint clientPixel);

// Moves the pointer along the polyline one pixel at a time, each step a mouse-move report.
// Returns the first control widget the pointer touched (null if it met only the bare surface);
// the walk stops there, or when the form unloads.
QWidget* walk(const ui::Form& form, const QList<QPoint>& clientPixels);

// The player takes the window by its frame and puts its client area at a screen pixel.
void windowManagerMove(const ui::Form& form, QPoint clientTopLeft);

void clickScrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// Drags the thumb a few pixels at a time until its centre lies at target (bar pixels);
// whileHeld runs after every step, before the button is released.
void dragThumb(QScrollBar* bar, QPoint target, const std::function<void()>& whileHeld = {});

// data.dat as it stands on disk, read back into a record.
ruvo::Progress savedRecord(const GameFixture& game);

// The first clear of stage (3, stage), seen through to the end: the clear box with the message
// as the last box, the stage's windows gone, the main window back with the stage button bold,
// and on disk the stage cleared on its first try with clearCount stages cleared in all.
void verifyFirstClear(const GameFixture& game, int stage, const QString& message, int clearCount = 1);

} // namespace play
