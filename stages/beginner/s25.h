#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Beginner stage 5: the form's Tag keeps the last six digits pressed; 364521 brings out the
// clear icon, the obvious 123456 a false one beneath it.
class s25 : public StageForm {
public:
    s25();

    ui::Button* Command2;
    ui::Button* Command7;
    std::array<ui::Button*, 7> Command1{}; // indices 1 to 6
    ui::Button* Command8;
    ui::Button* Command9;

private:
    void Command1_Click(int index);
    void Command2_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
};

// The look-alike how-to window whose tool tips carry the digits.
class s25a : public ui::Form {
public:
    s25a();

    ui::Button* Command1;
    ui::Button* Command2;
    ui::Button* Command3;
    ui::Button* Command4;
    ui::Image* Image3;
    ui::Label* Label3;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Image* Image1;
    ui::Label* Label4;
    ui::Image* Image2;

private:
    void Command_Click(ui::Button* pressed);
    void Image2_Click();
    void Image3_MouseMove();
};

} // namespace stages
