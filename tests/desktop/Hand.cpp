/*
 * Hand turns xdotool-style words into calls on a subclass's moveTo, button, knowsKey and keys,
 * remembering the last point moved to and whether the next press must wait first. A MoveHeard
 * filter on the whole application records the QWindow that last got a MouseMove. comeToRest
 * compares that window with the top-level window Qt places under the point, nudging the pointer a
 * pixel aside and back until they match or 5 s pass. Each failure leaves a message in m_error and
 * returns false, which stops run at that word.
 */
#include "Hand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Linux's codes of the mouse buttons.
constexpr int kLeftButton = 0x110, kRightButton = 0x111, kMiddleButton = 0x112;

// Maps xdotool's button numbers to left ("1"), middle ("2") and right ("3"); any other string
// gives 0, which press takes as an unknown button.
int buttonCode(const QString& number) {
    return number == u"1"_s   ? kLeftButton
           : number == u"2"_s ? kMiddleButton
           : number == u"3"_s ? kRightButton
                              : 0;
}

} // namespace

// The game's window that heard the pointer move last.
class Hand::MoveHeard : public QObject {
public:
    // Installed on qApp, so it sees events bound for every object in the application.
    MoveHeard() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseMove)
            if (auto* w = qobject_cast<QWindow*>(watched))
                window = w;
        // Returning false lets each event go on to its target; the filter only watches.
        return false;
    }
    // QPointer becomes null when the window is destroyed, so a closed window never matches a live
    // one.
    QPointer<QWindow> window;
};

Hand::Hand() : m_heard(std::make_unique<MoveHeard>()) {}

Hand::~Hand() = default;

bool Hand::comeToRest() {
    // Back and forth by a pixel, on the screen's side of the point.
    const QPoint aside = m_at + QPoint(m_at.x() > 0 ? -1 : 1, 0);
    QElapsedTimer resting;
    resting.start();
    for (;;) {
        QTest::qWait(50); // the compositor's time
        const QWindow* under = QGuiApplication::topLevelAt(m_at);
        // Both sides may be null: with no window at the point and no move heard since the last
        // clear, the hand counts as at rest.
        if (m_heard->window == under)
            return true;
        if (resting.elapsed() > 5000) {
            m_error = u"the compositor did not give the pointer at %1,%2 to the window there within 5 s"_s
                          .arg(m_at.x())
                          .arg(m_at.y());
            return false;
        }
        // Cleared before the nudge, so only a move heard after it counts at the next check.
        m_heard->window = nullptr;
        if (!moveTo(aside) || !moveTo(m_at))
            return false;
    }
}

// Reads the words left to right, each branch advancing i past its arguments; an empty list returns
// true.
bool Hand::run(const QStringList& words) {
    if (!connected())
        return false;
    auto press = [this](const QString& number, bool pressed) {
        const int code = buttonCode(number);
        if (!code)
            m_error = u"no mouse button %1"_s.arg(number);
        // Only the first press after a mousemove waits: std::exchange clears m_moved, so later
        // presses at the same point go straight to button().
        if (code && pressed && std::exchange(m_moved, false) && !comeToRest())
            return false;
        return code && button(code, pressed);
    };
    for (qsizetype i = 0; i < words.size();) {
        const QString& word = words[i];
        const QString next = words.value(i + 1);
        // A mousemove short of two numbers falls to the last branch and fails as an unknown word;
        // a non-numeric coordinate becomes 0.
        if (word == u"mousemove"_s && i + 2 < words.size()) {
            m_at = QPoint(next.toInt(), words[i + 2].toInt());
            // Forgets the window heard before this move, so comeToRest judges only what hears this
            // one.
            m_heard->window = nullptr;
            m_moved = true;
            if (!moveTo(m_at))
                return false;
            i += 3;
        } else if (word == u"mousedown"_s || word == u"mouseup"_s) {
            if (!press(next, word == u"mousedown"_s))
                return false;
            i += 2;
        } else if (word == u"click"_s) {
            if (!press(next, true) || !press(next, false))
                return false;
            i += 2;
        } else if (word == u"key"_s) {
            int delay = 12; // xdotool's own
            ++i;
            if (words.value(i) == u"--delay"_s) {
                // A delay that is not a number becomes 0, with no pause between combinations.
                delay = words.value(i + 1).toInt();
                i += 2;
            }
            // The key list ends at the first word whose last +-part is no known key, and that word
            // is read as the next command, so "key Return mousemove 5 5" presses Return and then
            // moves.
            for (; i < words.size() && knowsKey(words[i].split(u'+').last()); ++i) {
                const QStringList combination = words[i].split(u'+');
                for (const QString& name : combination) {
                    if (!knowsKey(name)) {
                        m_error = u"no key %1 on the compositor's keyboard"_s.arg(name);
                        return false;
                    }
                }
                if (!keys(combination))
                    return false;
                // The pause follows every combination, the last included.
                QThread::msleep(delay);
            }
        } else {
            m_error = u"not a word the hand knows: %1"_s.arg(word);
            return false;
        }
    }
    return true;
}
