#pragma once

#include "ui/form/Form.h"

#include <array>

namespace stages {

// Final area O: a maze from the start box spiralling in to the goal box, where the clear icon
// lies under a decoy. The form's Tag is "S" while a run is on; touching black or pressing on the
// path ends it and minimises the window.
class s61d : public ui::Form {
public:
    s61d();

    ui::Image* Image2;                   // the decoy over the icon
    std::array<ui::Label*, 16> Label2{}; // path pieces; 0 the start box, 14 the goal, 15 over 0
    std::array<ui::Label*, 5> Label1{};  // black; 0 the whole background
    ui::Image* Image1;                   // the clear icon

protected:
    void Form_Unload() override;

private:
    void Label2_MouseMove(int index);
    void Label2_MouseDown();
    void Label1_MouseMove();
    void fail(const QString& caption);
    void Image1_Click();
};

} // namespace stages
