#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QMenu;

namespace ui {

class WindowMenu;

// Whether the game frames a window itself: a tool window whose designed place, the outer rectangle
// in logical pixels, is not wholly on the screen, on a platform that lets a program place its
// windows (Wayland does not: there the compositor frames and places every window).
bool framedByGame(bool toolWindow, const QRect& designedOuter);

// The frame of a tool window that the game draws itself: a window no manager frames, because
// managers pull the windows they frame onto the screen. A thin caption with the title and a close
// box, a fixed or sizable border, and what a manager's frame gives the player: the caption drags the
// window, the sizable edges and corners size it, a click activates it, and the window menu moves
// and sizes it by the keyboard. It fills its window, beneath the client area and the menu bar.
class ToolFrame : public QWidget {
public:
    ToolFrame(QWidget* window, bool sizable);
    ~ToolFrame() override;

    // Logical pixels, the same as the forms' nominal tool-window frame.
    static int border();
    static int captionBottom();
    // The client area lies this far inside the window.
    static QMargins margins() { return {border(), captionBottom(), border(), border()}; }

    bool sizable() const { return m_sizable; }
    // The smallest window: its caption with the close box and a little of the title.
    static QSize minimumSize();
    // The caption, the close box and the edges, in the window's pixels.
    QRect captionRect() const;
    QRect closeBoxRect() const;
    // The edges a press at p would size: none outside a sizable border.
    Qt::Edges edgesAt(QPoint p) const;
    // The window's rectangle after the given edges (all of it, when none) followed the pointer by
    // delta from start; sized never below the minimum, the opposite edges staying put.
    static QRect dragged(Qt::Edges edges, const QRect& start, QPoint delta);

    // Gives the window the keyboard, as a manager does on a click.
    void activateWindow();
    WindowMenu& windowMenu() const { return *m_menu; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void paintCaption(QPainter& p) const;
    void paintCloseBox(QPainter& p) const;
    void keepNeighbourly();
    void cursorFor(QPoint p);

    enum class Drag { None, Move, Size, Close };
    bool m_sizable;
    WindowMenu* m_menu;
    Drag m_drag = Drag::None;
    Qt::Edges m_edges;
    QRect m_start;        // the window when the drag began
    QPoint m_pressGlobal; // where the pointer was pressed, on the screen
    bool m_closeDown = false;
};

} // namespace ui
