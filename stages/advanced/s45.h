#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Advanced 5: the timed maze. Moving over "スタート" blacks out the window but for its grey
// corridors; the pointer must reach the clear icon within 60 seconds past a growing and a moving
// corridor, blinking gates and sweeping black squares, never touching black or pressing a button
// on a corridor.
class s45 : public StageForm {
public:
    s45();

    ui::Timer* Timer1;
    ui::Timer* Timer2;
    ui::Timer* Timer3;
    ui::Timer* Timer4;
    ui::Timer* Timer5;
    ui::Timer* Timer6;
    std::array<ui::Label*, 7> Label1{};
    std::array<ui::Label*, 33> Label3{};
    ui::Label* Label2;
    ui::Label* Label4;
    ui::Image* Image1;

private:
    void Label2_MouseMove();
    void Label1_MouseMove(int index);
    void Label3_MouseDown(int index);
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Label4_Click();
    void Image1_Click();
    void stopTimers();
    std::array<ui::Timer*, 6> timers() const { return {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6}; }
};

} // namespace stages
