#pragma once

#include "ui/desktop/Desktop.h"
#include "ui/desktop/SoundPlayer.h"

#include <QRandomGenerator>
#include <QString>

#include <memory>

class QPluginLoader;

namespace ui {

// The player's desktop: Qt message boxes, sound, help viewer and clipboard.
class QtDesktop : public Desktop {
public:
    // Sounds come from the sound module beside the program, or from the module file given.
    QtDesktop();
    explicit QtDesktop(const QString& soundModule);
    ~QtDesktop() override;

    Answer msgBox(const QString& text, const QString& title, MsgStyle style) override;
    void beep() override;
    void playSound(const QString& path) override;
    bool showHelp(const QString& path) override;
    void setClipboardText(const QString& text) override;
    void clearClipboard() override;
    QString clipboardText() const override;
    void randomize() override;
    double rnd() override;
    // Starts the generator from a fixed value: the same seed gives the same values.
    void seed(quint32 value);

private:
    // Loads the sound module on the first sound; null when it cannot be loaded.
    SoundPlayer* soundPlayer();

    QString m_soundModuleFile;
    std::unique_ptr<QPluginLoader> m_soundModule;
    SoundPlayer* m_soundPlayer = nullptr;
    QRandomGenerator m_random;
};

} // namespace ui
