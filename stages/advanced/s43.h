#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Advanced stage 3: a ten-times enlarged clear icon of which one column of pixels lies inside the
// window. A click on it grows the window until the whole icon is inside, and clears.
class s43 : public StageForm {
public:
    s43();

    std::array<ui::CheckBox*, 5> Check1;
    ui::Image* Image1;

private:
    void Image1_Click();
};

} // namespace stages
