#pragma once

#include "stages/StageForm.h"

namespace stages {

// Expert stage 4: everything must be 8 (the hint's caption, the window's caption, the scroll bar
// and the option) before the invisible judge shows the clear icon.
class s54 : public StageForm {
public:
    s54();

    ui::Button* Command1;
    ui::Label* Label2;
    ui::Image* Image1;
    ui::Label* Label1;
    ui::ScrollBar* HScroll1;
    ui::Button* Command2;
    ui::OptionButton* Option1;
    ui::OptionButton* Option2;
    ui::OptionButton* Option3;
    ui::OptionButton* Option4;

private:
    void Command1_Click();
    void Form_DblClick();
    void Command2_Click();
    void Label2_Click();
    void Image1_Click();
};

} // namespace stages
