#pragma once

#include "ui/form/Form.h"

#include <array>

namespace stages {

// Final area V: three reels stopped left to right must show the same digit. Each reel's digit
// is its timer's Tag; Command2's Tag is the next reel to stop.
class s61c : public ui::Form {
public:
    s61c();

    std::array<ui::Label*, 3> Label1{};
    ui::Button* Command1;
    ui::Button* Command2;
    ui::Timer* Timer1;
    ui::Timer* Timer2;
    ui::Timer* Timer3;

protected:
    void Form_Unload() override;

private:
    void reel_Timer(ui::Timer* timer, ui::Label* reel);
    void Command1_Click();
    void Command2_Click();
};

} // namespace stages
