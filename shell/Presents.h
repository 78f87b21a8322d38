#pragma once

#include "ui/form/Form.h"

namespace shell {

// The start-up splash: gives way to the main window after three seconds or at a mouse press.
class PRESENTS : public ui::Form {
public:
    PRESENTS();

    ui::Timer* Timer1;

protected:
    void Form_Unload() override;
};

} // namespace shell
