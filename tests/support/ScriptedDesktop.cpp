#include "ScriptedDesktop.h"

#include <QTest>

ScriptedDesktop::ScriptedDesktop() : m_previous(ui::setDesktop(this)) {}

ScriptedDesktop::~ScriptedDesktop() {
    ui::setDesktop(m_previous);
}

ui::Answer ScriptedDesktop::msgBox(const QString& text, const QString& title, ui::MsgStyle style) {
    boxes.append({text, title, style});
    if (onBox) {
        auto hook = onBox;
        hook(boxes.last());
    }
    if (style == ui::MsgStyle::QuestionYesNo || style == ui::MsgStyle::ExclamationYesNo) {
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
    return randoms.isEmpty() ? 0.0 : randoms.dequeue();
}
