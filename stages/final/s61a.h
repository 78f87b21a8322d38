#pragma once

#include "ui/form/Form.h"

namespace stages {

// Final area R: exactly 100 clicks on one button, then the judge. The count is never shown.
class s61a : public ui::Form {
public:
    s61a();

    ui::Button* Command1; // its Tag counts the clicks
    ui::Button* Command2;

protected:
    void Form_Unload() override;

private:
    void Command1_Click();
    void Command2_Click();
    // Shows a box with the countdown held, and starts the count again from zero.
    void startAgain(const QString& text);
};

} // namespace stages
