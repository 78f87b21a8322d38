#pragma once

#include <QtPlugin>

class QString;

namespace ui {

// What the sound module (ui/sound) offers the desktop: starts a WAV file and returns at once; a
// new sound replaces the one still playing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

} // namespace ui

#define RUVO_SOUND_PLAYER_IID "ruvo.SoundPlayer/1"
Q_DECLARE_INTERFACE(ui::SoundPlayer, RUVO_SOUND_PLAYER_IID)
