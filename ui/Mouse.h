#pragma once

#include "ui/Control.h"

#include <QPoint>
#include <QPointF>

class QMouseEvent;

namespace ui::detail {

// The logical pixel that contains a position.
QPoint pixelAt(QPointF position);
// The event's buttons and keys, and x, y in twips for the pixel at, given from the control's corner.
MouseArgs mouseArgs(const QMouseEvent* e, QPoint at, bool heldButtons);
// True when the pointer is somewhere new. A control moving under a resting pointer raises no
// MouseMove, whatever the platform synthesises.
bool pointerMoved(const QMouseEvent* e);
void notePointer(const QMouseEvent* e);

} // namespace ui::detail
