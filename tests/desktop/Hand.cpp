#include "Hand.h"

#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Linux's codes of the mouse buttons.
constexpr int kLeftButton = 0x110, kRightButton = 0x111, kMiddleButton = 0x112;

int buttonCode(const QString& number) {
    return number == u"1"_s   ? kLeftButton
           : number == u"2"_s ? kMiddleButton
           : number == u"3"_s ? kRightButton
                              : 0;
}

} // namespace

bool Hand::run(const QStringList& words) {
    if (!connected())
        return false;
    auto press = [this](const QString& number, bool pressed) {
        const int code = buttonCode(number);
        if (!code)
            m_error = u"no mouse button %1"_s.arg(number);
        return code && button(code, pressed);
    };
    for (qsizetype i = 0; i < words.size();) {
        const QString& word = words[i];
        const QString next = words.value(i + 1);
        if (word == u"mousemove"_s && i + 2 < words.size()) {
            if (!moveTo(QPoint(next.toInt(), words[i + 2].toInt())))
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
                delay = words.value(i + 1).toInt();
                i += 2;
            }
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
                QThread::msleep(delay);
            }
        } else {
            m_error = u"not a word the hand knows: %1"_s.arg(word);
            return false;
        }
    }
    return true;
}
