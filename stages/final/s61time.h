#pragma once

#include "ui/form/Form.h"

namespace stages {

// The final stage's countdown: 180 counted seconds at the screen's top-left, blinking red and
// beeping faster in the last minute. At 0 it closes every window of the stage.
class s61time : public ui::Form {
public:
    s61time();

    ui::Timer* Timer1; // counts seconds; its Tag holds the seconds left
    ui::Timer* Timer2; // blinks
    ui::Timer* Timer3; // beeps
    ui::Label* Label1;
    ui::Label* Label2;

    // Area R holds the clock while its boxes are open.
    void pause();
    void resume();
    // Area O's clear: the countdown ends for good.
    void stop() { pause(); }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Label1_DblClick();
    void timeOut();
};

// Unloads whichever areas of the final are loaded, the last first: the current area's unload
// chain closes the rest.
void unloadFinalAreas();

} // namespace stages
