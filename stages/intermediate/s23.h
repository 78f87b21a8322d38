#pragma once

#include "stages/StageForm.h"

namespace stages {

// Intermediate stage 1: the scroll bar moves a hidden window that holds the icon, but never far
// enough to bring the icon on screen; the player has to move that window with the desktop's own
// window commands.
class s23 : public StageForm {
public:
    s23();

    ui::ScrollBar* HScroll1;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void HScroll1_Scroll();
    void HScroll1_Change();
};

} // namespace stages
