#pragma once

#include "ui/desktop/Desktop.h"

#include <QByteArray>
#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// The test desktop's clipboard is the application's real one, so that what the game puts there is
// what Ctrl+V pastes into a text box. Reads and assigns like a QString.
class RealClipboard {
public:
    RealClipboard& operator=(const QString& text);
    operator QString() const { return text(); }
    QString text() const;
    QByteArray toUtf8() const { return text().toUtf8(); }
    bool isEmpty() const { return text().isEmpty(); }
    void clear();
    friend bool operator==(const RealClipboard& a, const QString& b) { return a.text() == b; }
};

// How QCOMPARE prints it.
char* toString(const RealClipboard& clipboard);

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
    QString clipboardText() const override { return clipboard.text(); }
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
    RealClipboard clipboard;
    QQueue<double> randoms; // values rnd() returns; 0 when empty
    bool unexpectedQuestion = false;

private:
    ui::Desktop* m_previous;
};
