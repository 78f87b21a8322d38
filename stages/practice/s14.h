#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Practice 4: minimising the window shows the code in its caption; only then do the digit buttons
// take the code.
class s14 : public StageForm {
public:
    s14();

    ui::Button* Command1;
    ui::Button* Command2;
    std::array<ui::Button*, 10> Command3{};
    ui::Image* Image1;

private:
    void Command1_Click();
    void Command3_Click(int index);
    void Command2_Click();
    void Image1_Click();
};

} // namespace stages
