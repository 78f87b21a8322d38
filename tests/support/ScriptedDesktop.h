#pragma once

#include "ui/Desktop.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// The desktop of the tests: records every box and answers Yes/No boxes from a queue. A question
// it was not told how to answer fails the test.
class ScriptedDesktop : public ui::Desktop {
public:
    struct Box {
        QString text;
        QString title;
        ui::MsgStyle style;
    };

    ScriptedDesktop();
    ~ScriptedDesktop() override;

    ui::Answer msgBox(const QString& text, const QString& title, ui::MsgStyle style) override;
    void beep() override { ++beeps; }
    void playSound(const QString& path) override { sounds << path; }
    bool showHelp(const QString& path) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    void clearClipboard() override { clipboard.clear(); }
    QString clipboardText() const override { return clipboard; }
    void randomize() override {}
    double rnd() override;

    // Answers for the coming Yes/No boxes, in order.
    void answer(ui::Answer a) { answers.enqueue(a); }
    // Runs inside the next box, before it returns (e.g. to look at the windows while it is open).
    std::function<void(const Box&)> onBox;

    QList<Box> boxes;
    QQueue<ui::Answer> answers;
    QStringList sounds;
    QStringList helpOpened;
    bool helpResult = true;
    int beeps = 0;
    QString clipboard;
    QQueue<double> randoms; // values rnd() returns; 0 when empty
    bool unexpectedQuestion = false;

private:
    ui::Desktop* m_previous;
};
