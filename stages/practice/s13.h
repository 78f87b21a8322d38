#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Practice 3: after the start, the pointer must cross a maze of black walls to the clear icon
// without touching a wall or pressing anything but the icon.
class s13 : public StageForm {
public:
    s13();

    ui::Button* Command2;
    ui::Button* Command1;
    ui::Image* Image1;
    std::array<ui::Label*, 14> Label1{};

private:
    void Command2_Click();
    void Label1_MouseMove(int index, const ui::MouseArgs& args);
    void Form_MouseDown(const ui::MouseArgs& args);
    void Image1_Click();
    void Command1_Click();
};

} // namespace stages
