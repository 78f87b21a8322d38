#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

// The X server and its window manager as another client sees them: a connection of the test's own,
// beside the game's, that reads what the manager did and asks what a task bar or a panel asks.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool connected() const { return m_c != nullptr; }
    // Whether a window manager owns the screen now, and its own name for itself.
    bool managerRunning();
    QString managerName();

    // Whether the window is mapped and viewable.
    bool viewable(xcb_window_t window);
    // The client area's top-left corner on the screen.
    QPoint clientPosition(xcb_window_t window);
    QSize clientSize(xcb_window_t window);
    // The frame the manager draws around the client, from _NET_FRAME_EXTENTS: the whole window.
    QRect frameRect(xcb_window_t window);
    // WM_STATE: 1 normal, 3 iconic, 0 withdrawn, -1 none.
    int wmState(xcb_window_t window);
    // _NET_WM_STATE and _NET_WM_ALLOWED_ACTIONS, as atom names.
    QStringList netWmState(xcb_window_t window);
    QStringList allowedActions(xcb_window_t window);
    // _MOTIF_WM_HINTS: flags, functions, decorations; empty when the window has none.
    QList<quint32> motifHints(xcb_window_t window);
    // The window the manager has made active (_NET_ACTIVE_WINDOW), or 0.
    xcb_window_t activeWindow();
    // Whether the window's icon (_NET_WM_ICON) shows nothing: none set, or every pixel transparent.
    bool iconShowsNothing(xcb_window_t window);
    // The managed windows, bottom to top.
    QList<xcb_window_t> stacking();
    // The window that has the keyboard (the server's input focus), or 0.
    xcb_window_t inputFocus();
    // Whether no manager manages the window: it asked the server so.
    bool overrideRedirect(xcb_window_t window);
    // Whether the window, or the manager's frame around it, lies above the other one on the screen.
    bool stackedAbove(xcb_window_t window, xcb_window_t other);
    // An ordinary window of another program, mapped at the rectangle (the manager may place it).
    xcb_window_t openOtherProgramWindow(const QRect& rect);
    // A top-level window of the process (by _NET_WM_PID), the manager's or the program's own; 0 if none.
    xcb_window_t windowOfProcess(qint64 pid);
    // _NET_WORKAREA of the first desktop.
    QRect workArea();
    QSize screenSize() const;

    // What a task bar does when the player clicks a window's entry: asks the manager to activate it,
    // which restores a minimised window.
    void activateFromTaskBar(xcb_window_t window);
    // Writes a property of the test's own on the window and returns its atom: the game's connection
    // hears of it after everything the server told it before.
    xcb_atom_t mark(xcb_window_t window);
    // A dock along the top of the screen, as a desktop's panel is; managers keep windows below it.
    void addTopPanel(int height);

    // Starts counting what the manager does to the window: unmaps, and writes of WM_STATE.
    void watch(xcb_window_t window);
    int unmapsSeen(xcb_window_t window);
    int wmStateWrites(xcb_window_t window);

private:
    xcb_atom_t atom(const char* name);
    QList<quint32> property(xcb_window_t window, const char* name, xcb_atom_t type, quint32 longs = 1024);
    QStringList atomNames(const QList<quint32>& atoms);
    void readEvents();

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    QSize m_screen;
    xcb_window_t m_panel = 0;
    QList<xcb_window_t> m_watched;
    QList<xcb_window_t> m_unmapped;
    QList<xcb_window_t> m_stateWritten;
};
