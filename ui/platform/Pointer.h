#pragma once

#include <QPoint>
#include <QPointF>

class QMouseEvent;
class QSinglePointEvent;

namespace ui::detail {

// The logical pixel that contains a position.
QPoint pixelAt(QPointF position);
// Moves a pointer event that reaches a window to the corner of the logical pixel that contains it.
// Qt picks the widget under the pointer, and gives it the position, by rounding: at a fractional or
// doubled scale a device pixel in the right or lower half of a logical pixel would go to the next
// one, up to half a pixel beside what is drawn. The global position stays the pointer's own, so that
// a move of one device pixel is still a move.
void snapToPixel(QSinglePointEvent* e);
// A form's window heard a pointer event, at the pointer's true position, before Qt passed it on.
void windowHeard(const QMouseEvent* e);
// True when the pointer is somewhere new. A control moving under a resting pointer raises no
// MouseMove, whatever the platform synthesises.
bool pointerMoved(const QMouseEvent* e);
void notePointer(const QMouseEvent* e);

} // namespace ui::detail
