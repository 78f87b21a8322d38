/*
 * KWinInput drives the pointer and keyboard through KWin's org_kde_kwin_fake_input Wayland
 * interface. The constructor connects, binds version 4 of that global from the registry and
 * authenticates. After that, each input method queues its requests and then waits in done() for a
 * roundtrip. Key names become Linux key codes through keyCode, whose 0 result knowsKey reads as an
 * unknown name. If any step of the setup fails, m_input stays or becomes null, so connected() is
 * false and m_error says why.
 */
#include "KWin.h"

#include "fake-input-client-protocol.h"

#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <wayland-client.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Linux's codes of the keys the rows press, on the US keyboard KWin starts with.
int keyCode(const QString& name) {
    static const QHash<QString, int> named = {
        {u"Return"_s, 28}, {u"Escape"_s, 1},  {u"Tab"_s, 15},    {u"space"_s, 57}, {u"Left"_s, 105},
        {u"Up"_s, 103},    {u"Right"_s, 106}, {u"Down"_s, 108},  {u"Menu"_s, 127}, {u"shift"_s, 42},
        {u"ctrl"_s, 29},   {u"alt"_s, 56},    {u"super"_s, 125},
    };
    if (const auto it = named.find(name); it != named.end())
        return it.value();
    static const QRegularExpression function(u"^F([1-9]|1[0-2])$"_s);
    if (const auto m = function.match(name); m.hasMatch()) {
        const int n = m.captured(1).toInt();
        // F3 gives 58 + 3 = 61 and F11 gives 76 + 11 = 87.
        return n <= 10 ? 58 + n : 76 + n; // F1 to F10 are 59 to 68; F11 and F12 87 and 88
    }
    // The letters in their rows, as the keyboard lays them out.
    static const QString rows[] = {u"qwertyuiop"_s, u"asdfghjkl"_s, u"zxcvbnm"_s};
    // A letter's code is its row's start plus its index in the row: "q" gives 16, "a" 30 and "m",
    // at index 6 of the third row, 50.
    static const int rowStart[] = {16, 30, 44};
    if (name.size() == 1) {
        // Lower-cased, so "M" and "m" give the same code; no Shift is added for a capital.
        const QChar c = name[0].toLower();
        for (int r = 0; r < 3; ++r)
            if (const qsizetype at = rows[r].indexOf(c); at >= 0)
                return rowStart[r] + int(at);
        // "1" gives 2 and "9" gives 10, with "0" after them at 11.
        if (c >= u'1' && c <= u'9')
            return 2 + (c.unicode() - u'1');
        if (c == u'0')
            return 11;
    }
    // Any other name gives 0, among them "F13", punctuation and multi-character names not in the
    // table.
    return 0;
}

// Called for each global the registry announces during the constructor's roundtrip; data points at
// m_input.
void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto** input = static_cast<org_kde_kwin_fake_input**>(data);
    // Version 4 has the keyboard.
    if (qstrcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4 && !*input)
        *input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

// A withdrawn global is ignored.
void withdrawn(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {announced, withdrawn};

} // namespace

KWinInput::KWinInput() {
    // A null name makes libwayland pick the socket from WAYLAND_DISPLAY.
    m_display = wl_display_connect(nullptr);
    if (!m_display) {
        m_error =
            u"no Wayland compositor at WAYLAND_DISPLAY %1"_s.arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
        return;
    }
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &kRegistry, &m_input);
    // The registry's announcements arrive during this roundtrip, so m_input is set, if at all,
    // once it returns.
    if (wl_display_roundtrip(m_display) < 0) {
        m_error = u"the compositor closed the connection"_s;
        return;
    }
    if (!m_input) {
        m_error = u"KWin lends this program no fake input (version 4): no desktop entry names it with "
                  "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input"_s;
        return;
    }
    org_kde_kwin_fake_input_authenticate(m_input, "ruvo desktop test",
                                         "the player's hand in the game's tests");
    // done() confirms the connection survived the authentication; if it did not, the input is
    // dropped and connected() turns false, with done()'s message in m_error.
    if (!done()) {
        org_kde_kwin_fake_input_destroy(m_input);
        m_input = nullptr;
    }
}

// Each handle is checked because the constructor may have stopped partway; they are freed in the
// reverse order of their creation.
KWinInput::~KWinInput() {
    if (m_input)
        org_kde_kwin_fake_input_destroy(m_input);
    if (m_registry)
        wl_registry_destroy(m_registry);
    if (m_display)
        wl_display_disconnect(m_display);
}

bool KWinInput::done() {
    // wl_display_roundtrip blocks until the compositor has handled every request sent so far; a
    // negative result means the connection failed, and wl_display_get_error gives its code.
    if (wl_display_roundtrip(m_display) >= 0)
        return true;
    m_error = u"KWin closed the fake input's connection (error %1)"_s.arg(wl_display_get_error(m_display));
    return false;
}

bool KWinInput::moveTo(QPoint to) {
    // A hand ends a move with a last small step: a window the pointer has just entered hears it move
    // on it, not only come in.
    for (const QPoint at : {to - QPoint(1, 0), to})
        org_kde_kwin_fake_input_pointer_motion_absolute(m_input, wl_fixed_from_int(at.x()),
                                                        wl_fixed_from_int(at.y()));
    return done();
}

bool KWinInput::button(int code, bool pressed) {
    org_kde_kwin_fake_input_button(m_input, uint32_t(code),
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
    return done();
}

bool KWinInput::knowsKey(const QString& name) const {
    return keyCode(name) != 0;
}

bool KWinInput::keys(const QStringList& names) {
    // The flag is set only after the Shift went through, so a failed first attempt is tried again
    // on the next call.
    if (!m_keyboardKnown) {
        // The first key of KWin's keyboard brings Xwayland the keyboard's map, and may be lost on
        // the way: a Shift, then time for Xwayland to take the map in.
        org_kde_kwin_fake_input_keyboard_key(m_input, uint32_t(keyCode(u"shift"_s)),
                                             WL_KEYBOARD_KEY_STATE_PRESSED);
        org_kde_kwin_fake_input_keyboard_key(m_input, uint32_t(keyCode(u"shift"_s)),
                                             WL_KEYBOARD_KEY_STATE_RELEASED);
        if (!done())
            return false;
        QThread::msleep(300);
        m_keyboardKnown = true;
    }
    // All presses are confirmed before any release, so in "shift+F10" Shift is held while F10 goes
    // down; the releases then run in reverse.
    for (const QString& name : names)
        org_kde_kwin_fake_input_keyboard_key(m_input, uint32_t(keyCode(name)), WL_KEYBOARD_KEY_STATE_PRESSED);
    if (!done())
        return false;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        org_kde_kwin_fake_input_keyboard_key(m_input, uint32_t(keyCode(*name)),
                                             WL_KEYBOARD_KEY_STATE_RELEASED);
    return done();
}
