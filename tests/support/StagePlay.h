#pragma once

#include "GameFixture.h"

#include "core/ruvo.h"
#include "ui/form/Form.h"

#include <QCursor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <functional>

class QMenu;
class QScrollBar;
class QWidget;

// The player's hands on a stage, shared by the tests of every level. Points are pixels of a form's
// client area ("client pixels") unless a name says twips; atTwips() and at() convert.
namespace ui {
class Menu;
}

namespace play {

// --- Where things lie ---------------------------------------------------------------------------

// The client pixel x, y twips into the form's client area.
QPoint atTwips(int xTwips, int yTwips);
// Every point of a polyline given in client twips, as client pixels.
QList<QPoint> atTwips(const QList<QPoint>& twips);
// The client pixel x, y twips into the control (it may lie outside the control or the form).
QPoint at(const ui::Control* control, int xTwips, int yTwips);
// The client pixel at the middle of the control.
QPoint centre(const ui::Control* control);
// The clear icon's corners (its last pixel, not one beyond) and its centre, in twips into the icon.
inline const QList<QPoint> kIconSpots = {{0, 0}, {225, 0}, {0, 225}, {225, 225}, {120, 120}};
// The client pixels the control covers (it may reach beyond the client area).
QRect pixels(const ui::Control* control);
// The client pixel nearest the control's middle where the pointer meets it (its middle when it
// shows nowhere): where a player points at a control partly covered or partly off the window.
QPoint exposed(const ui::Control* control);

// The topmost visible control at that client pixel, the one the mouse meets there; null on the bare
// surface and outside the client area.
const ui::Control* controlAt(const ui::Form& form, QPoint clientPixel);
// Whether that client pixel is on the form's bare surface: inside the client area, under no control.
bool bareAt(const ui::Form& form, QPoint clientPixel);
// Whether the pointer at x, y twips into the control meets that control.
bool reachable(const ui::Control* control, int xTwips, int yTwips);

// --- The pointer, as the windowing system delivers it -------------------------------------------
// Through the form's window to whatever lies there; nothing arrives while a modal window blocks it.

// Moves the pointer to the client pixel.
void moveTo(const ui::Form& form, QPoint clientPixel);
// Presses and releases the button there without a move first (released even if the form went).
void pressAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = {});
// Moves the pointer there and clicks the button.
void clickAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = {});
// Moves the pointer there and double-clicks the button, as the windowing system reports it.
void doubleClickAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button = Qt::LeftButton);
// Moves to the middle of the control and clicks it there.
void clickOn(const ui::Control* control, Qt::MouseButton button = Qt::LeftButton);

// --- Device pixels -----------------------------------------------------------------------------
// At a scale factor s the screen has s device pixels to a logical one; the pointer on device pixel
// d of a window lies at d / s, in the window's pixel floor(d / s). Device pixels here are the
// window's own, counted from its client-area corner's window (not the frame).

// The form window's scale factor.
qreal scaleOf(const ui::Form& form);
// The first device pixel of the client pixel, in the window's device pixels: client pixel p covers
// device pixels firstDevicePixel(p) up to firstDevicePixel(p + 1) - 1 on each axis.
QPoint firstDevicePixel(const ui::Form& form, QPoint clientPixel);
// Moves the pointer to the device pixel of the form's window, as a screen reports it.
void moveToDevice(const ui::Form& form, QPoint devicePixel);
// Moves the pointer to the device pixel and clicks the button there.
void clickAtDevice(const ui::Form& form, QPoint devicePixel, Qt::MouseButton button = Qt::LeftButton);

// --- Walking the pointer ------------------------------------------------------------------------
// A walk starts with a move to the polyline's first point. It ends early when the form unloads or
// hides, or with Until::FirstTouch at the first point on a control.

// What a walk met: the first control it touched and where, and how it ended.
struct Walk {
    const ui::Control* touched = nullptr; // the first control met; compare, never use
    QPoint touchedAt;                     // where it was touched, client pixels
    QPoint last;                          // the last point the pointer was moved to
    int steps = 0;                        // moves made
    bool formGone = false;                // the form unloaded or hid, which ended the walk there
};
enum class Until { End, FirstTouch };
// Walks the polyline (client pixels) in 1-px steps, calling eachStep(p) after each move.
Walk walk(const ui::Form& form, const QList<QPoint>& polyline,
          const std::function<void(QPoint)>& eachStep = {}, Until until = Until::End);

// --- Pop-up menus -------------------------------------------------------------------------------

// Runs action() and inside(menu) while the pop-up it opens is up (then closed); inside(nullptr) if none.
void duringPopup(const std::function<void()>& action, const std::function<void(QMenu*)>& inside);
// The pop-up menu action() opens (closed again), or null.
QMenu* popupOpenedBy(const std::function<void()>& action);
// Right-clicks there, lets go, and picks path in the pop-up submenu by submenu, clicking the last.
void pickFromPopup(const ui::Form& form, QPoint clientPixel, const QStringList& path);
// Picks path in the pop-up menu that action() opens.
void pickFromPopup(const std::function<void()>& action, const QStringList& path);
// Clicks the title of a menu on the form's menu bar, then its item. A window the item opens
// modally runs inside this call (wrap it in gui::duringModal).
void pickFromMenuBar(const ui::Form& form, ui::Menu* top, ui::Menu* item);
// The captions of the menu's visible items, separators left out.
QStringList captions(const QMenu* menu);

// --- The window manager -------------------------------------------------------------------------
// The forms layer takes a move of at most 2 px as the platform's nudge, not the player's.

// The player's window-manager move: the frame's top-left to that screen pixel; the form sees a move.
void wmMoveTo(ui::Form& form, QPoint frameTopLeft);
// The player's window-manager move by an offset in pixels.
void wmMoveBy(ui::Form& form, QPoint offset);

// --- Scroll bars and tool tips ------------------------------------------------------------------

// Clicks the middle of a part of the bar (arrow, track, thumb).
void clickScrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// Drags the thumb a few pixels a step until its centre is at target (bar pixels); whileHeld() each step.
void dragThumb(QScrollBar* bar, QPoint target, const std::function<void()>& whileHeld = {});
// The tool tip that comes up when the pointer rests on the control where it shows; empty when none.
QString toolTipShown(const ui::Control* control);
// Moves the pointer to the client pixel and gives the cursor it shows there.
QCursor cursorAt(const ui::Form& form, QPoint clientPixel);

// --- The record on disk and the clear -----------------------------------------------------------
// verifyFirstClear: the first box of the clear is "問題クリア！！" with the message and only
// boxesAfter boxes (a stage's notice) follow it; every box comes while the stage is up and the
// main window hidden. Then the stage and its companions are unloaded, the main window is back on
// the level with its buttons bold just where the record is cleared, and on disk the stage was
// tried once, cleared on that try, and the clear count is one higher.

// data.dat read by the game's own reader; fails unless the file is byte for byte what the game writes.
ruvo::Progress savedRecord(const GameFixture& game);
// Stage (level, stage) on disk: {tries, clear flag (True is -1), try of the first clear}.
QList<int> savedStage(const GameFixture& game, int level, int stage);

// After a stage button: form is up with caption, the main window hidden, curLevel and curStage
// set and, on disk, the stage tried once.
void verifyStageOpened(const GameFixture& game, int level, int button, const QString& form,
                       const QString& caption);

// Runs clickIcon() and checks the first clear of stage (level, button): see the notes above.
void verifyFirstClear(GameFixture& game, const ui::Form& stage, int level, int button, const QString& message,
                      const std::function<void()>& clickIcon, int boxesAfter = 0);

} // namespace play
