#pragma once

#include "stages/StageForm.h"

namespace stages {

// Practice 5: the clear button works only while the tall scroll bar stands exactly in its middle.
class s15 : public StageForm {
public:
    s15();

    ui::Button* Command1;
    ui::Label* Label1;
    ui::Button* Command2;
    ui::ScrollBar* VScroll1;

private:
    void VScroll1_Change();
    void Command2_Click();
    void Command1_Click();
};

} // namespace stages
