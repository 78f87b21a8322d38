#pragma once

#include "stages/StageForm.h"

namespace stages {

// Advanced stage 1: the button that shows the icon sits on a window above the top of the screen;
// the scroll bar lowers it into view and the snowman sends it back.
class s41 : public StageForm {
public:
    s41();

    ui::ScrollBar* VScroll1;
    ui::ScrollBar* HScroll1;
    ui::Image* Image2;
    ui::Image* Image1;

protected:
    void Form_Unload() override;

private:
    void VScroll1_Change();
    void Image1_Click();
    void Image2_Click();
};

} // namespace stages
