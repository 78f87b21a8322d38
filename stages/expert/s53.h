#pragma once

#include "stages/StageForm.h"

namespace stages {

// Expert stage 3: clearable only in the clear-possible mode of the main window's hidden mode
// menu, read once at Load. Then the bar's range grows to 3000 over 20 s, and 3000 shows the icon.
class s53 : public StageForm {
public:
    s53();

    ui::ScrollBar* VScroll1;
    ui::Label* Label5;
    ui::Button* Command1;
    ui::Image* Image2;
    ui::Timer* Timer1;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Image* Image1;
    ui::Label* Label3;
    ui::Label* Label4;

protected:
    void Form_Load() override;

private:
    void Timer1_Timer();
    void VScroll1_Change();
    void Command1_Click();
    void Image2_Click();
};

} // namespace stages
