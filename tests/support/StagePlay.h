#pragma once

#include "GameFixture.h"

#include "core/ruvo.h"
#include "ui/Form.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <functional>

class QMenu;
class QScrollBar;
class QWidget;

// The player's hands on a stage, shared by the tests of every level. Points are pixels of a form's
// client area ("client pixels") unless a name says twips; atTwips() and at() convert.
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

// The control's widget the pointer meets at that client pixel (the topmost visible one), the client
// area over the bare form, null outside the client area.
QWidget* widgetAt(const ui::Form& form, QPoint clientPixel);
// Whether the pointer at x, y twips into the control meets that control.
bool reachable(const ui::Control* control, int xTwips, int yTwips);

// --- The pointer, as the windowing system delivers it -------------------------------------------
// Through the form's window to whatever lies there; nothing arrives while a modal window blocks it.

// Moves the pointer to the client pixel.
void moveTo(const ui::Form& form, QPoint clientPixel);
// Presses and releases the button there without moving there first (the release comes even if
// the press unloaded the form).
void pressAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = {});
// Moves the pointer there and clicks the button.
void clickAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = {});
// Moves there and clicks the middle of the control, as the player clicks a control.
void clickOn(const ui::Control* control, Qt::MouseButton button = Qt::LeftButton);

// --- Walking the pointer ------------------------------------------------------------------------

// What a walk met: the first control it touched and where, and how it ended.
struct Walk {
    QWidget* touched = nullptr; // first widget other than the bare client area; compare, never use
    QPoint touchedAt;           // where it was touched, client pixels
    QPoint last;                // the last point the pointer was moved to
    int steps = 0;              // moves made
    bool formGone = false;      // the form unloaded or hid, which ended the walk there
};
enum class Until { End, FirstTouch };
// Moves the pointer along the polyline (client pixels) in 1-px steps from its first point, calling
// eachStep(point) after every move; stops at its end, when the form goes, or at the first touch.
Walk walk(const ui::Form& form, const QList<QPoint>& polyline,
          const std::function<void(QPoint)>& eachStep = {}, Until until = Until::End);

// --- Pop-up menus -------------------------------------------------------------------------------

// Runs action() (e.g. a right click) and inside(menu) while the pop-up menu it opens is up, then
// closes every pop-up still open; inside(nullptr) after the action when none opened.
void duringPopup(const std::function<void()>& action, const std::function<void(QMenu*)>& inside);
// The pop-up menu action() opens (closed again), or null.
QMenu* popupOpenedBy(const std::function<void()>& action);
// Right-clicks at the client pixel and, in the pop-up menu that opens, points at each caption of
// path in turn (opening its submenu) and clicks the last; fails when a menu or item is missing.
void pickFromPopup(const ui::Form& form, QPoint clientPixel, const QStringList& path);
// The same from the pop-up menu action() opens.
void pickFromPopup(const std::function<void()>& action, const QStringList& path);
// The captions of the menu's visible items, separators left out.
QStringList captions(const QMenu* menu);

// --- The window manager -------------------------------------------------------------------------

// Moves the form's window as the player does with the window manager: its outer (frame) top-left
// to that screen pixel. The form takes it as the player's move.
void wmMoveTo(ui::Form& form, QPoint frameTopLeft);
// The same, by an offset in pixels from where the frame lies now.
void wmMoveBy(ui::Form& form, QPoint offset);

// --- Scroll bars and tool tips ------------------------------------------------------------------

// Clicks the middle of a part of the bar (arrow, track, thumb).
void clickScrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// Takes the thumb with the mouse and drags it, a few pixels at a time, until its centre lies at
// target (in the bar's pixels); whileHeld runs after every step before the button is released.
void dragThumb(QScrollBar* bar, QPoint target, const std::function<void()>& whileHeld = {});
// The tool tip that comes up when the pointer rests on the control; empty when none does.
QString toolTipShown(const ui::Control* control);

// --- The record on disk and the clear -----------------------------------------------------------

// data.dat read back by the game's own reader; fails the test unless the file is exactly the
// record the game writes.
ruvo::Progress savedRecord(const GameFixture& game);
// Stage (level, stage) on disk: {tries, clear flag (True is -1), try of the first clear}.
QList<int> savedStage(const GameFixture& game, int level, int stage);

// Runs clickIcon() on the stage started by the main window's button (level, button) and checks
// its first clear: one box "問題クリア！！" with the message, the first of the clear, every box
// while the stage is up and the main window hidden; then the stage and its companions unloaded,
// the main window back on the level with the buttons bold just where the record is cleared, and
// on disk the stage tried once, cleared on that try, and one more stage cleared.
void verifyFirstClear(GameFixture& game, const ui::Form& stage, int level, int button, const QString& message,
                      const std::function<void()>& clickIcon);

} // namespace play
