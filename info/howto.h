#pragma once

#include "ui/form/Form.h"

namespace info {

// How to play: three short texts and a miniature stage of four buttons and an icon. Opened
// modally from the main window's Help menu and from the first practice stage.
class howto : public ui::Form {
public:
    howto();

    ui::Button* Command4;
    ui::Button* Command3;
    ui::Button* Command2;
    ui::Button* Command1;
    ui::Image* Image2;
    ui::Label* Label4;
    ui::Image* Image1;
    ui::Label* Label2;
    ui::Label* Label1;
    ui::Label* Label3;

private:
    void Command_Click(ui::Button* button);
    void Image2_Click();
};

} // namespace info
