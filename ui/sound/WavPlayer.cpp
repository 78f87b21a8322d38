#include "ui/sound/WavPlayer.h"

#include <QSoundEffect>
#include <QUrl>

namespace ui {

WavPlayer::WavPlayer() = default;

WavPlayer::~WavPlayer() = default;

void WavPlayer::play(const QString& path) {
    m_sound = std::make_unique<QSoundEffect>();
    m_sound->setSource(QUrl::fromLocalFile(path));
    m_sound->play();
}

} // namespace ui
