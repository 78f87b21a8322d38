/*
 * Installs itself as the desktop the game talks to and restores the previous one when destroyed,
 * emptying the clipboard at both ends. Message boxes are recorded in order and answered from a
 * queue, help requests are recorded, and random numbers come from a queue.
 */
#include "ScriptedDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

RealClipboard& RealClipboard::operator=(const QString& text) {
    QApplication::clipboard()->setText(text);
    return *this;
}

QString RealClipboard::text() const {
    return QApplication::clipboard()->text();
}

void RealClipboard::clear() {
    QApplication::clipboard()->clear();
}

char* toString(const RealClipboard& clipboard) {
    return QTest::toString(clipboard.text());
}

ScriptedDesktop::ScriptedDesktop() : m_previous(ui::setDesktop(this)) {
    // Each test starts with an empty clipboard, as the one before may have left text there.
    clipboard.clear();
}

ScriptedDesktop::~ScriptedDesktop() {
    clipboard.clear();
    ui::setDesktop(m_previous);
}

ui::Answer ScriptedDesktop::msgBox(const QString& text, const QString& title, ui::MsgStyle style) {
    boxes.append({text, title, style});
    if (onBox) {
        // onBox is copied before the call, so a hook that reassigns onBox, as S15Test does, does
        // not destroy the function while it runs.
        auto hook = onBox;
        hook(boxes.last());
    }
    if (style == ui::MsgStyle::QuestionYesNo || style == ui::MsgStyle::ExclamationYesNo) {
        // A Yes/No box with no queued answer fails the test and answers Yes to a question and No
        // to an exclamation.
        if (answers.isEmpty()) {
            unexpectedQuestion = true;
            QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
            return style == ui::MsgStyle::QuestionYesNo ? ui::Answer::Yes : ui::Answer::No;
        }
        return answers.dequeue();
    }
    return ui::Answer::Ok;
}

bool ScriptedDesktop::showHelp(const QString& path) {
    helpOpened << path;
    return helpResult;
}

double ScriptedDesktop::rnd() {
    // An empty queue yields 0.0.
    return randoms.isEmpty() ? 0.0 : randoms.dequeue();
}
