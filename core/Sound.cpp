/*
 * Builds the path of beepN.wav through gameFile and hands it to the desktop to play.
 */
#include "core/Sound.h"

#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

using namespace Qt::StringLiterals;

namespace ruvo {

QString beepPath(int n) {
    return gameFile(u"beep%1.wav"_s.arg(n));
}

void playBeep(int n) {
    ui::desktop().playSound(beepPath(n));
}

} // namespace ruvo
