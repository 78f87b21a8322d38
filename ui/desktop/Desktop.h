#pragma once

#include <QString>

#include <memory>

namespace ui {

// Message box styles, numbered as the game's tables number them.
enum class MsgStyle {
    Info = 64,              // information icon, OK
    Exclamation = 48,       // exclamation icon, OK
    QuestionYesNo = 36,     // question icon, Yes (default) and No
    ExclamationYesNo = 308, // exclamation icon, Yes and No (default)
};

enum class Answer { Ok, Yes, No };

// Everything the game asks of the desktop besides its windows. The program uses the Qt
// implementation; tests install a scripted one.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Modal; returns when the player answers. A Yes/No box answers only Yes or No.
    virtual Answer msgBox(const QString& text, const QString& title, MsgStyle style) = 0;
    virtual void beep() = 0;
    // Starts the WAV at path and returns at once; a missing file beeps instead.
    virtual void playSound(const QString& path) = 0;
    // Opens the help file at its contents; false when it cannot be opened.
    virtual bool showHelp(const QString& path) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void clearClipboard() = 0;
    virtual QString clipboardText() const = 0;
    // The one random generator of the program: seeds it from the clock.
    virtual void randomize() = 0;
    // Next value in [0, 1).
    virtual double rnd() = 0;
};

Desktop& desktop();
// Installs the desktop used by desktop(); returns the previous one. Not owned.
Desktop* setDesktop(Desktop* d);

} // namespace ui
