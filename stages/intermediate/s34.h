#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Intermediate stage 4: six invisible spots beep while the pointer passes over them and turn
// black when clicked; the sixth black one shows the icon.
class s34 : public StageForm {
public:
    s34();

    std::array<ui::Label*, 6> Label1{};
    ui::Image* Image1;

private:
    void Label1_MouseMove(int index);
    void Label1_Click(int index);
    void Image1_Click();
    // A spot counts as found once it is black.
    static bool found(const ui::Label* spot);
};

} // namespace stages
