#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Expert stage 1: a word chain over six lists; the judge enables the clear button.
class s51 : public StageForm {
public:
    s51();

    ui::Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    ui::ComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo6;
    ui::Button* Command1;
    ui::Button* Command2;

    std::array<ui::ComboBox*, 6> combos() const { return {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6}; }

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace stages
