#pragma once

#include "Hand.h"

#include <QDBusConnection>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// mutter as a GNOME Wayland session's compositor, through its own D-Bus interfaces on the session's
// bus: the player's pointer and keyboard, and the monitors' layout.

// The player's hand as mutter's remote desktop delivers it.
class MutterInput : public Hand {
public:
    // Opens a remote-desktop session; connected() says whether mutter gave one.
    MutterInput();
    ~MutterInput() override;

    bool connected() const override { return !m_session.isEmpty(); }

protected:
    bool moveTo(QPoint to) override;
    bool button(int code, bool pressed) override;
    bool knowsKey(const QString& name) const override;
    bool keys(const QStringList& names) override;

private:
    bool call(const QString& method, const QVariantList& args);

    QDBusConnection m_bus;
    QString m_session;
    QPoint m_at; // where the pointer is: mutter moves it by steps only, which this sums
    bool m_keyboardKnown = false;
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
