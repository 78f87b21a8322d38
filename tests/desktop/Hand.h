#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

// The player's pointer and keyboard as a Wayland compositor delivers them: the compositor's own
// input, as a mouse and a keyboard move it. XTEST into Xwayland passes by the compositor: a click
// there focuses no window and the compositor's own keys (Alt+F4) never see a key.
class Hand {
public:
    virtual ~Hand() = default;

    virtual bool connected() const = 0;
    QString error() const { return m_error; }

    // xdotool's words, done by the compositor: mousemove X Y, mousedown B, mouseup B, click B and
    // key [--delay MS] KEY... (a key a name or modifiers and a name joined by +, as "shift+F10").
    // False, with error() set, for words it does not know or a call the compositor refused.
    bool run(const QStringList& words);

protected:
    Hand() = default;
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    // Where the pointer goes, in the screen's pixels.
    virtual bool moveTo(QPoint to) = 0;
    // Linux's code of a mouse button (BTN_LEFT and its neighbours).
    virtual bool button(int code, bool pressed) = 0;
    // Whether the compositor's keyboard has a key of that name ("Return", "F10", "m").
    virtual bool knowsKey(const QString& name) const = 0;
    // The keys pressed in order and let go in reverse.
    virtual bool keys(const QStringList& names) = 0;

    QString m_error;
};
