#pragma once

#include "stages/StageForm.h"

#include <array>

namespace stages {

// Expert stage 2: a riddle in four lines, one from each companion window of the menu; the answer
// typed into the fourth enables the large clear button.
class s52 : public StageForm {
public:
    s52();

    ui::Button* Command1;
    ui::Menu* mnuSubwindow;
    ui::Menu* mnu1;
    ui::Menu* mnu2;
    ui::Menu* mnu3;
    ui::Menu* mnu4;

protected:
    void Form_Unload() override;

private:
    void Command1_Click();
};

// The riddle's lines come in boxes with an empty title.

// Companion 1: the button gives the flower's line.
class s52a : public ui::Form {
public:
    s52a();

    ui::Button* Command1;
};

// Companion 2: the bar at its end gives the bird's line and jumps back to the start.
class s52b : public ui::Form {
public:
    s52b();

    ui::ScrollBar* HScroll1;

private:
    void HScroll1_Change();
};

// Companion 3: all three boxes checked give the wind's line and uncheck themselves.
class s52c : public ui::Form {
public:
    s52c();

    std::array<ui::CheckBox*, 3> Check1{};

private:
    void Check1_Click(int index);
};

// Companion 4: the moon's line, and the place where the answer is typed.
class s52d : public ui::Form {
public:
    s52d();

    ui::TextBox* Text1;
    ui::Button* Command1;

private:
    void Command1_Click();
};

} // namespace stages
