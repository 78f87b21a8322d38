#pragma once

#include "stages/StageForm.h"

namespace stages {

// Beginner stage 1: the icon lies beyond the client area's corner; only enlarging the sizable
// window brings it into view.
class s21 : public StageForm {
public:
    s21();

    ui::Image* Image1;

private:
    void Image1_Click();
};

} // namespace stages
