/*
 * Plays a WAV file through a new QSoundEffect for each call, and calls `failed` if that effect
 * reports an error.
 */
#include "ui/sound/WavPlayer.h"

#include <QSoundEffect>
#include <QUrl>

namespace ui {

WavPlayer::WavPlayer() = default;

WavPlayer::~WavPlayer() = default;

void WavPlayer::play(const QString& path, std::function<void()> failed) {
    // Replacing the pointer destroys the previous effect, so only the latest sound is kept.
    m_sound = std::make_unique<QSoundEffect>();
    // The sound itself is the connection's context, so the lambda is dropped with it and never
    // fires for a replaced sound.
    QObject::connect(m_sound.get(), &QSoundEffect::statusChanged, m_sound.get(),
                     [sound = m_sound.get(), failed = std::move(failed)] {
                         // Status changes more than once per sound; only Error calls `failed`, and
                         // an empty `failed` is skipped.
                         if (sound->status() == QSoundEffect::Error && failed)
                             failed();
                     });
    m_sound->setSource(QUrl::fromLocalFile(path));
    m_sound->play();
}

} // namespace ui
