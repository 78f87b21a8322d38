#pragma once

#include "ui/Control.h"

class QMouseEvent;

namespace ui::detail {

MouseArgs mouseArgs(const QMouseEvent* e, bool heldButtons);
// True when the pointer is somewhere new. A control moving under a resting pointer raises no
// MouseMove, whatever the platform synthesises.
bool pointerMoved(const QMouseEvent* e);
void notePointer(const QMouseEvent* e);

} // namespace ui::detail
