#pragma once

#include "ui/form/Form.h"

namespace stages {

// The hidden window of intermediate stage 1: a small tool window left of the screen with the
// clear icon. Closing it does not end the stage; the next Change of the scroll bar brings it back.
class s23a : public ui::Form {
public:
    s23a();

    ui::Image* Image1;

private:
    void Image1_Click();
};

} // namespace stages
