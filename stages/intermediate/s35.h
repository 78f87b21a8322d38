#pragma once

#include "stages/StageForm.h"

namespace stages {

// Intermediate stage 5: the icon shows at exactly 7465 on a scroll bar of 0 to 10000. The hint
// button reads "ヒソト" and only for half a second in every ten the real word.
class s35 : public StageForm {
public:
    s35();

    ui::Timer* Timer1;
    ui::Button* Command1;
    ui::ScrollBar* HScroll1;
    ui::Image* Image1;
    ui::Label* Label1;

private:
    void HScroll1_Change();
    void Timer1_Timer();
    void Command1_Click();
    void Image1_Click();
};

} // namespace stages
