#pragma once

#include "ui/Desktop.h"

#include <QRandomGenerator>

#include <memory>

class QSoundEffect;

namespace ui {

// The player's desktop: Qt message boxes, sound, help viewer and clipboard.
class QtDesktop : public Desktop {
public:
    QtDesktop();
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
    std::unique_ptr<QSoundEffect> m_sound;
    QRandomGenerator m_random;
};

} // namespace ui
