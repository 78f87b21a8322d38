#pragma once

#include "ui/form/Form.h"

namespace info {

// The message to those who cleared everything: a countdown button that reveals, line by line in
// the snowman's tool tip, a thank-you and a survey, whose questions Ctrl+left click copies.
class master : public ui::Form {
public:
    master();

    ui::Button* Command1;
    ui::Image* Image1;

private:
    void Command1_Click();
    void Image1_MouseDown(const ui::MouseArgs& a);
};

} // namespace info
