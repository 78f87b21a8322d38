#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Advanced stage 2: a panel of numbers. The judge accepts only when every number shown is even,
// option 2 is chosen and an even entry is picked in the list; the hint is grey on grey.
class s42 : public StageForm {
public:
    s42();

    ui::ScrollBar* HScroll1;
    ui::ScrollBar* HScroll2;
    ui::ScrollBar* HScroll3;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::TextBox* Text1;
    ui::ScrollBar* VScroll1;
    ui::ScrollBar* VScroll2;
    ui::ScrollBar* VScroll3;
    ui::Label* Label4;
    ui::Label* Label5;
    ui::Label* Label6;
    ui::Button* Command1;
    ui::Button* Command2;
    ui::ComboBox* Combo1;
    ui::OptionButton* Option1;
    ui::OptionButton* Option2;
    ui::OptionButton* Option3;
    ui::Button* Command3;
    ui::Image* Image1;

private:
    void Command3_Click();
    void Image1_Click();
};

} // namespace stages
