#pragma once

#include "stages/StageForm.h"

namespace stages {

// The final stage's hub: states the rule; スタート hides it and opens the countdown and area R.
// Closing it (before the start, or at the end of the unload chain) shows the main window.
class s61 : public StageForm {
public:
    s61();

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Button* Command1;

private:
    void Command1_Click();
};

} // namespace stages
