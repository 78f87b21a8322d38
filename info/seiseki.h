#pragma once

#include "ui/form/Form.h"

#include <array>

namespace info {

// The clear status: total tries, per level the first clear and tries of each stage, uncleared
// stages blinking red, and the reset of the whole record.
class seiseki : public ui::Form {
public:
    seiseki();

    ui::Label* Label1;
    ui::ComboBox* Combo1;
    ui::Label* Label10;
    ui::Label* Label2;
    ui::Label* Label4;
    ui::Label* Label3;
    ui::Label* Label11;
    std::array<ui::Label*, 6> no{}; // indices 1 to 5, the row of each stage
    std::array<ui::Label*, 6> joukyo{};
    std::array<ui::Label*, 6> tryT{};
    ui::Button* Command1;
    ui::Button* Command2;
    ui::Timer* Timer1;

protected:
    void Form_Load() override;

private:
    void Combo1_Click();
    void Timer1_Timer();
    void Command2_Click();
    void setRowColor(int row, const QColor& color);
};

} // namespace info
