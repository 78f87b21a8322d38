/*
 * MutterInput drives the pointer and keyboard through a mutter RemoteDesktop session on the
 * session D-Bus. The constructor creates and starts a session and pushes the pointer into a
 * screen's top-left corner, which becomes the start of m_at; moveTo then sends relative steps from
 * that tracked point. Every session request goes through call(), which sets m_error for any answer
 * that is not a reply, and keys travel as X keysyms from keysym(). The mutter namespace reads and
 * sets the monitor layout of DisplayConfig by running the gdbus tool and matching its text output
 * with regular expressions.
 */
#include "Mutter.h"

#include <QCursor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kService = u"org.gnome.Mutter.RemoteDesktop"_s;
const QString kSessionInterface = u"org.gnome.Mutter.RemoteDesktop.Session"_s;

// The X keysyms of the keys the rows press.
quint32 keysym(const QString& name) {
    static const QHash<QString, quint32> named = {
        {u"Return"_s, 0xff0d}, {u"Escape"_s, 0xff1b}, {u"Tab"_s, 0xff09},   {u"space"_s, 0x20},
        {u"Left"_s, 0xff51},   {u"Up"_s, 0xff52},     {u"Right"_s, 0xff53}, {u"Down"_s, 0xff54},
        {u"Menu"_s, 0xff67},   {u"shift"_s, 0xffe1},  {u"ctrl"_s, 0xffe3},  {u"alt"_s, 0xffe9},
        {u"super"_s, 0xffeb},
    };
    if (const auto it = named.find(name); it != named.end())
        return it.value();
    static const QRegularExpression function(u"^F([1-9]|1[0-2])$"_s);
    if (const auto m = function.match(name); m.hasMatch())
        return 0xffbe + m.captured(1).toUInt() - 1;
    // Any other printable ASCII character is sent as its own code, lower-cased, so "M" and "m"
    // send the same keysym and digits and punctuation pass unchanged.
    if (name.size() == 1 && name[0].unicode() >= 0x20 && name[0].unicode() < 0x7f)
        return name[0].toLower().unicode();
    // 0 marks an unknown name for knowsKey.
    return 0;
}

} // namespace

MutterInput::MutterInput() : m_bus(QDBusConnection::sessionBus()) {
    if (!m_bus.isConnected()) {
        m_error = u"no session bus"_s;
        return;
    }
    QDBusMessage reply = m_bus.call(QDBusMessage::createMethodCall(
        kService, u"/org/gnome/Mutter/RemoteDesktop"_s, kService, u"CreateSession"_s));
    // Both an error reply and a reply without arguments count as failure, since the session path
    // comes from the first argument.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        m_error = u"mutter gave no remote-desktop session: %1"_s.arg(reply.errorMessage());
        return;
    }
    // The session's object path addresses every later call().
    m_session = reply.arguments().first().value<QDBusObjectPath>().path();
    // When Start is refused, the session path is dropped and call() has already put mutter's
    // message in m_error.
    if (!call(u"Start"_s, {})) {
        m_session.clear();
        return;
    }
    // mutter moves its pointer by steps only, and keeps it on the monitors: a long step up and left
    // puts it at the corner of the monitor it is on, the one Xwayland last saw it on.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!call(u"NotifyPointerMotionRelative"_s, {-100000.0, -100000.0}))
        m_session.clear();
    // m_at is set even after a refused jump; with no screen at all it is (0, 0).
    m_at = screen ? screen->geometry().topLeft() : QPoint();
}

MutterInput::~MutterInput() {
    if (connected())
        call(u"Stop"_s, {});
}

bool MutterInput::call(const QString& method, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, m_session, kSessionInterface, method);
    message.setArguments(args);
    // A blocking call: it waits for mutter's answer before returning.
    const QDBusMessage reply = m_bus.call(message);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    m_error = u"mutter refused %1: %2"_s.arg(method, reply.errorMessage());
    return false;
}

bool MutterInput::moveTo(QPoint to) {
    // From m_at = (0, 0), moving to (300, 200) sends the step (300, 200).
    const QPoint step = to - m_at;
    // A zero step sends nothing and succeeds.
    if (step.isNull())
        return true;
    // m_at takes the target before the call, so a refused step still leaves m_at at the target.
    m_at = to;
    return call(u"NotifyPointerMotionRelative"_s, {double(step.x()), double(step.y())});
}

bool MutterInput::button(int code, bool pressed) {
    return call(u"NotifyPointerButton"_s, {code, pressed});
}

bool MutterInput::knowsKey(const QString& name) const {
    return keysym(name) != 0;
}

bool MutterInput::keys(const QStringList& names) {
    // As with KWin, the flag is set only after both Shift calls succeed, so a failed first attempt
    // is retried on the next call.
    if (!m_keyboardKnown) {
        // The first key of the session's new keyboard brings Xwayland the keyboard's map, and is
        // lost on the way: a Shift, then time for Xwayland to take the map in.
        if (!call(u"NotifyKeyboardKeysym"_s, {keysym(u"shift"_s), true}) ||
            !call(u"NotifyKeyboardKeysym"_s, {keysym(u"shift"_s), false}))
            return false;
        QThread::msleep(300);
        m_keyboardKnown = true;
    }
    // Each key is its own call, and the loop stops at the first one mutter refuses, before any
    // release is sent.
    for (const QString& name : names)
        if (!call(u"NotifyKeyboardKeysym"_s, {keysym(name), true}))
            return false;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        if (!call(u"NotifyKeyboardKeysym"_s, {keysym(*name), false}))
            return false;
    return true;
}

namespace mutter {

namespace {

const QString kDisplayConfig = u"org.gnome.Mutter.DisplayConfig"_s;

// Runs gdbus call against DisplayConfig with args appended. It fails if the process does not
// finish within 10 s or exits non-zero, and then puts args' first word and gdbus's stderr in
// error. On success, out holds gdbus's stdout.
bool gdbus(const QStringList& args, QString* out, QString* error) {
    QProcess p;
    p.start(u"gdbus"_s, QStringList{u"call"_s, u"--session"_s, u"--dest"_s, kDisplayConfig,
                                    u"--object-path"_s, u"/org/gnome/Mutter/DisplayConfig"_s, u"--method"_s} +
                            args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0) {
        *error = u"gdbus %1: %2"_s.arg(args.value(0), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

} // namespace

// Returns each monitor that has a current mode, with its first name, the current mode's id and
// size; on failure it returns an empty list with error set.
QList<Monitor> monitors(QString* error) {
    QString state;
    if (!gdbus({kDisplayConfig + u".GetCurrentState"_s}, &state, error))
        return {};
    // Each monitor: its names, then its modes up to the next monitor, the current one marked.
    QList<Monitor> found;
    // Matches a monitor's four-string name tuple followed by the opening of its mode list,
    // capturing the first string.
    static const QRegularExpression monitor(u"\\(\\('([^']+)', '[^']*', '[^']*', '[^']*'\\), \\[\\("_s);
    static const QRegularExpression mode(
        u"\\('([^']+)', (\\d+), (\\d+), [^\\[]*\\[[^\\]]*\\], \\{([^}]*)\\}\\)"_s);
    QList<QRegularExpressionMatch> names;
    for (auto m = monitor.globalMatch(state); m.hasNext();)
        names << m.next();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype end = i + 1 < names.size() ? names[i + 1].capturedStart() : state.size();
        // Each monitor's text runs from one character back from its match's end, so the first
        // mode's opening parenthesis is kept, up to the next monitor's match or the end of the
        // state.
        const QString modes = state.mid(names[i].capturedEnd() - 1, end - names[i].capturedEnd() + 1);
        for (auto md = mode.globalMatch(modes); md.hasNext();) {
            const auto one = md.next();
            // Only the mode marked current is kept, and the search stops at the first one.
            if (one.captured(4).contains(u"'is-current': <true>"_s)) {
                found << Monitor{names[i].captured(1), one.captured(1),
                                 QSize(one.captured(2).toInt(), one.captured(3).toInt())};
                break;
            }
        }
    }
    if (found.isEmpty())
        *error = u"no current monitor in mutter's state: %1"_s.arg(state.left(400));
    return found;
}

bool arrange(const QList<Monitor>& monitors, const QList<QPoint>& corners, QString* error) {
    QString state;
    if (!gdbus({kDisplayConfig + u".GetCurrentState"_s}, &state, error))
        return false;
    static const QRegularExpression serial(u"^\\(uint32 (\\d+),"_s);
    // The serial is taken from the front of the current state; if that text does not match, an
    // empty string is passed.
    const QString number = serial.match(state).captured(1);
    QStringList logical;
    // Monitors pair with corners up to the shorter list; the first monitor is marked primary, each
    // at scale 1.0 with transform 0.
    for (qsizetype i = 0; i < monitors.size() && i < corners.size(); ++i)
        logical << u"(%1, %2, 1.0, uint32 0, %3, [('%4', '%5', @a{sv} {})])"_s.arg(corners[i].x())
                       .arg(corners[i].y())
                       .arg(i == 0 ? u"true"_s : u"false"_s, monitors[i].connector, monitors[i].mode);
    QString out;
    // Method 1: for now, not stored.
    return gdbus({kDisplayConfig + u".ApplyMonitorsConfig"_s, number, u"1"_s,
                  u"["_s + logical.join(u", "_s) + u"]"_s, u"{}"_s},
                 &out, error);
}

} // namespace mutter
