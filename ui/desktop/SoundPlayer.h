#pragma once

#include <QtPlugin>

#include <functional>

class QString;

namespace ui {

// What the sound module (ui/sound) offers the desktop: starts a WAV file and returns at once; a
// new sound replaces the one still playing. A file that cannot be read as a sound calls failed
// instead, later.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path, std::function<void()> failed) = 0;
};

} // namespace ui

#define RUVO_SOUND_PLAYER_IID "ruvo.SoundPlayer/2"
Q_DECLARE_INTERFACE(ui::SoundPlayer, RUVO_SOUND_PLAYER_IID)
