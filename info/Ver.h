#pragma once

#include "ui/form/Form.h"

namespace info {

// The version window: counts the version number up, then animates the snowman; lists the maker's
// contact data for copying; shows the crown to those who cleared the final stage.
class Ver : public ui::Form {
public:
    Ver();

    ui::Button* Command2;
    ui::ComboBox* Combo1;
    ui::Timer* Timer2;
    ui::Button* Command1;
    ui::Timer* Timer1;
    ui::Image* Image5;
    ui::Image* Image2;
    ui::Label* Label4;
    ui::Label* Label3;
    ui::Image* Image1;
    ui::Label* Label2;
    ui::Label* Label1;
    ui::Image* Image3;
    ui::Image* Image4;

protected:
    void Form_Load() override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Combo1_Click();
};

} // namespace info
