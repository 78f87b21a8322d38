#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QMenu;

namespace ui {

class ToolFrame;

// The window menu of a frame the game draws (移動, サイズ, 閉じる) on Alt+Space, Shift+F10 and the
// menu key, with Alt+F4 to close; and the keyboard move and size it starts: each arrow moves the
// window, or the edge it first picked, a few pixels and the pointer with it, the mouse moves them
// too, and Enter or a click ends while Esc puts the window back.
class WindowMenu : public QObject {
public:
    explicit WindowMenu(ToolFrame& frame);

    // Opens the menu at a point of the screen; below the caption's left end when none is given.
    void popupAt(QPoint global);
    void popup();
    QMenu* menu() const { return m_menu; }

    void startMove();
    void startSize();
    bool tracking() const { return m_mode != Mode::None; }

    // How far one press of an arrow moves the window or an edge, in logical pixels.
    static constexpr int kStep = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Mode { None, Move, Size };
    void start(Mode mode);
    void arrow(int key);
    void follow(QPoint global);
    void end(bool keep);
    void putPointer(QPoint global);
    QPoint anchor() const;

    ToolFrame& m_frame;
    QMenu* m_menu;
    Mode m_mode = Mode::None;
    Qt::Edges m_edges;
    QRect m_before;              // the window as it was when the move or size began
    QPoint m_pointer;            // where the pointer was last seen, on the screen
    bool m_pointerKnown = false; // whether m_pointer is known since the move or size began
};

} // namespace ui
