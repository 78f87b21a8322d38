#pragma once

#include <QString>

namespace ruvo {

// The game's sounds are beep1.wav to beep4.wav, in the program directory or the installed data.
QString beepPath(int n);
// Starts beepN.wav without waiting; the desktop beeps instead when the file is missing.
void playBeep(int n);

} // namespace ruvo
