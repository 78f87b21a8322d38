#pragma once

#include "ui/form/Form.h"

namespace stages {

// Shows the main window again: the way back from every stage.
void showMain();

// A stage window: closing it, however it happens, shows the main window again.
class StageForm : public ui::Form {
public:
    using ui::Form::Form;

protected:
    void Form_Unload() override { showMain(); }
};

} // namespace stages
