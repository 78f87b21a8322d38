#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

// The player's pointer and keyboard as a Wayland compositor delivers them: the compositor's own
// input, as a mouse and a keyboard move it. XTEST into Xwayland passes by the compositor: a click
// there focuses no window and the compositor's own keys (Alt+F4) never see a key.
class Hand {
public:
    virtual ~Hand();

    virtual bool connected() const = 0;
    QString error() const { return m_error; }

    // xdotool's words, done by the compositor: mousemove X Y, mousedown B, mouseup B, click B and
    // key [--delay MS] KEY... (a key a name or modifiers and a name joined by +, as "shift+F10").
    // False, with error() set, for words it does not know or a call the compositor refused.
    bool run(const QStringList& words);

protected:
    Hand();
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

private:
    // A hand that has moved comes to rest over the window it sees before it presses: a compositor
    // follows a window shown or moved a moment ago in its own picture a little later, and until
    // then gives the pointer to what stood there before. The hand moves again until the game's
    // window at that point hears the pointer (the game's own events go on meanwhile; its clock
    // stands still).
    bool comeToRest();

    class MoveHeard;
    std::unique_ptr<MoveHeard> m_heard;
    QPoint m_at;
    bool m_moved = false;
};
