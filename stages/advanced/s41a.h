#pragma once

#include "ui/form/Form.h"

namespace stages {

// The companion of advanced stage 1: a tool window that starts above the top of the screen. Its
// button shows s41's icon; the mouse over its bare surface hides it.
class s41a : public ui::Form {
public:
    s41a();

    ui::Button* Command1;
    ui::Label* Label1;

private:
    void Command1_Click();
};

} // namespace stages
