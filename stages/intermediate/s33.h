#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Intermediate stage 3: the icon is walled in by four black bars, and a mouse-move report on
// any bar fails the stage. Only a pointer that jumps over a bar between two reports gets in.
class s33 : public StageForm {
public:
    s33();

    std::array<ui::Label*, 4> Label1{};
    ui::Image* Image1;

private:
    void Label1_MouseMove();
    void Form_MouseDown();
    void Image1_Click();
};

} // namespace stages
