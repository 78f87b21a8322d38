#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Expert stage 1: a word chain over six lists; the judge enables the clear button.
class s51 : public StageForm {
public:
    s51();

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Label* Label4;
    ui::Label* Label5;
    ui::Label* Label6;
    ui::ComboBox* Combo1;
    ui::ComboBox* Combo2;
    ui::ComboBox* Combo3;
    ui::ComboBox* Combo4;
    ui::ComboBox* Combo5;
    ui::ComboBox* Combo6;
    ui::Button* Command1;
    ui::Button* Command2;

    std::array<ui::ComboBox*, 6> combos() const { return {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6}; }

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace stages
