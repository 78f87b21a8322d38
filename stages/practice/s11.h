#pragma once

#include "stages/StageForm.h"

namespace stages {

// Practice 1: the six numbered buttons pressed in order bring out the clear button.
class s11 : public StageForm {
public:
    s11();

    ui::Button* Command1;
    ui::Button* Command2;
    ui::Button* Command3;
    ui::Button* Command4;
    ui::Button* Command5;
    ui::Button* Command6;
    ui::Button* Command7;
    ui::Button* Command8;
    ui::Button* Command9;

private:
    // The form's Tag holds the last correct number; a button moves it on only from the one before.
    void follow(const QString& previous, const QString& next);
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
};

} // namespace stages
