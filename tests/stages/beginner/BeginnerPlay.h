#pragma once

#include "GameFixture.h"

#include "core/ruvo.h"
#include "ui/Form.h"

#include <QPoint>
#include <QString>

class QWidget;

// What the beginner stages' tests share: the player's mouse on a window as it really lies, and
// the proof that a stage was cleared to the end.
namespace play {

// The point of the form's window that lies x, y twips into the control, in the window's pixels;
// it may lie outside the window.
QPoint windowPoint(const ui::Control* control, int xTwips, int yTwips);
QPoint windowCentre(const ui::Control* control);

// The widget the pointer meets at that point of the window: the topmost visible control, the
// window itself over its bare surface, nothing beyond the window's edges.
QWidget* widgetAt(const ui::Form& form, QPoint pos);
bool reachable(const ui::Control* control, int xTwips, int yTwips);

// The pointer moved to, or clicked at, that point of the window, delivered as the windowing
// system delivers it: to whatever lies there, and not at all while a modal window blocks it.
void moveInWindow(const ui::Form& form, QPoint pos);
void clickInWindow(const ui::Form& form, QPoint pos);

// The tool tip that comes up when the pointer rests on the control; empty when none does.
QString toolTipShown(const ui::Control* control);

// data.dat as it stands on disk, read back into a record.
ruvo::Progress savedRecord(const GameFixture& game);

// The first clear of stage (2, stage), seen through to the end: the clear box with the message
// as the last box, the main window back with the stage button bold, and on disk the stage
// cleared on its first try.
void verifyFirstClear(const GameFixture& game, int stage, const QString& message);

} // namespace play
