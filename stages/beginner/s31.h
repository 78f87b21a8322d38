#pragma once

#include "stages/StageForm.h"

namespace stages {

// Beginner stage 3: "PUSH" shows the icon and, over it, the maker's picture; closing the picture
// hides the icon again.
class s31 : public StageForm {
public:
    s31();

    ui::Label* Label1;
    ui::Button* Command1;
    ui::Image* Image1;

protected:
    void Form_Unload() override;

private:
    void Command1_Click();
    void Image1_Click();
};

// The picture window that s31 opens over itself.
class s31a : public ui::Form {
public:
    s31a();

    ui::Image* Image1;

protected:
    void Form_Unload() override;
};

} // namespace stages
