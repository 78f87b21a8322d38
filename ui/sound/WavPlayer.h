#pragma once

#include "ui/desktop/SoundPlayer.h"

#include <QObject>

#include <memory>

class QSoundEffect;

namespace ui {

// The sound module: WAV playback through Qt Multimedia. Built as a plugin of its own so that Qt
// Multimedia and the audio stack behind it are loaded with the first sound, not at start.
class WavPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RUVO_SOUND_PLAYER_IID)
    Q_INTERFACES(ui::SoundPlayer)

public:
    WavPlayer();
    ~WavPlayer() override;

    void play(const QString& path, std::function<void()> failed) override;

private:
    std::unique_ptr<QSoundEffect> m_sound;
};

} // namespace ui
