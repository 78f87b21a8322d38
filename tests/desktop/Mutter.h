#pragma once

#include <QDBusConnection>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// mutter as a GNOME Wayland session's compositor, through its own D-Bus interfaces on the session's
// bus: the player's pointer and keyboard, and the monitors' layout.

// The player's hand as mutter's remote desktop delivers it: the compositor's own pointer and keys,
// as a mouse and a keyboard move them. XTEST into Xwayland passes by the compositor: a click there
// focuses no window and the compositor's keys (Alt+F4) never see a key.
class MutterInput {
public:
    // Opens a remote-desktop session; connected() says whether mutter gave one.
    MutterInput();
    ~MutterInput();
    MutterInput(const MutterInput&) = delete;
    MutterInput& operator=(const MutterInput&) = delete;

    bool connected() const { return !m_session.isEmpty(); }
    QString error() const { return m_error; }

    // xdotool's words, done by the compositor: mousemove X Y, mousedown B, mouseup B, click B and
    // key [--delay MS] KEY... (a key a name or modifiers and a name joined by +, as "shift+F10").
    // False, with error() set, for words it does not know or a call mutter refused.
    bool run(const QStringList& words);

private:
    bool call(const QString& method, const QVariantList& args);
    bool moveTo(QPoint to);
    bool button(int button, bool pressed);
    bool key(const QString& combination);

    QDBusConnection m_bus;
    QString m_session;
    QString m_error;
    QPoint m_at; // where the pointer is: mutter moves it by steps only, which this sums
    bool m_keyboardKnown = false;
    bool m_moved = false;
};

// The monitors mutter shows, through org.gnome.Mutter.DisplayConfig.
namespace mutter {

struct Monitor {
    QString connector;
    QString mode;
    QSize size;
};

// The monitors and their current modes, in mutter's order; empty where mutter does not answer.
QList<Monitor> monitors(QString* error);
// Lays out the monitors (each at its rectangle's corner, at scale 1), the first given primary, until
// mutter is restarted. False, with the error, where mutter refused the layout.
bool arrange(const QList<Monitor>& monitors, const QList<QPoint>& corners, QString* error);

} // namespace mutter
