#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// The third window of expert stage 5: its title is the row of digits entered. Each digit button
// adds its hidden value, set through the right-click "プロパティ" dialog s55c; the window's Tag
// names the button last right-clicked.
class s55b : public StageForm {
public:
    s55b();

    std::array<ui::Button*, 10> Command1{}; // indexed by digit
    std::array<ui::Label*, 2> Label1{};
    ui::Button* Command2;
    ui::Menu* mnupro;
    ui::Menu* mnupropatey;

protected:
    void Form_Unload() override;

private:
    void Command1_MouseDown(int index, const ui::MouseArgs& a);
    void Command1_Click(int index);
};

} // namespace stages
