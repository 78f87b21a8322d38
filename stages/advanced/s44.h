#pragma once

#include "stages/StageForm.h"

namespace stages {

// Advanced stage 4: a quiz whose questions are only on the clipboard and whose answer lists lie
// below the window's edge until the scroll bar makes the window taller.
class s44 : public StageForm {
public:
    s44();

    // The questions Load puts on the clipboard.
    static QString quiz();

    ui::TextBox* Text1;
    ui::ScrollBar* VScroll1;
    ui::Label* Label1;
    ui::ComboBox* Combo1;
    ui::Label* Label2;
    ui::ComboBox* Combo2;
    ui::Label* Label3;
    ui::ComboBox* Combo3;
    ui::Label* Label4;
    ui::ComboBox* Combo4;
    ui::Label* Label5;
    ui::ComboBox* Combo5;
    ui::Button* Command1;
    ui::Image* Image1;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void Command1_Click();
    void Image1_Click();
};

} // namespace stages
