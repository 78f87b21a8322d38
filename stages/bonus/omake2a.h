#pragma once

#include "ui/form/Form.h"

namespace stages {

// The operation panel of bonus 2: each bar slides one piece of omake2 along one axis.
class omake2a : public ui::Form {
public:
    omake2a();

    ui::ScrollBar* HScroll1;
    ui::ScrollBar* HScroll2;
    ui::ScrollBar* HScroll3;
    ui::ScrollBar* VScroll1;
    ui::ScrollBar* VScroll2;
    ui::Button* Command1;

private:
    void Command1_Click();
};

} // namespace stages
