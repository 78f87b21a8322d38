#pragma once

#include "ui/form/Form.h"

#include <array>

namespace stages {

// Final area U: the digits 0 to 9 flash one by one on shuffled buttons; the player clicks the
// buttons back in the order 0 to 9. Each button's Tag is the digit it stands for.
class s61b : public ui::Form {
public:
    s61b();

    ui::Label* Label1; // the digits entered so far
    std::array<ui::Button*, 10> Command1{};
    ui::Button* Command2;
    ui::Timer* Timer1; // its Tag is the flash step

protected:
    void Form_Unload() override;

private:
    void Command1_Click(int index);
    void Command2_Click();
    void Timer1_Timer();
};

} // namespace stages
