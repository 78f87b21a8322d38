#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Bonus 2: five dark pieces wait beyond the edges; the operation panel omake2a slides them into a
// question mark over the dot.
class omake2 : public StageForm {
public:
    omake2();

    ui::Image* Image1;
    std::array<ui::Label*, 2> Label3; // masks over the pieces' slivers at the left and top edges
    ui::Label* Label2;
    std::array<ui::Label*, 6> Label1; // the pieces; 5 is the dot

protected:
    void Form_Unload() override;

private:
    void Label2_Click();
    void Image1_Click();
};

} // namespace stages
