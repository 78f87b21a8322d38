#pragma once

#include "stages/StageForm.h"

namespace stages {

// The last window of expert stage 5: "5" counts down to nothing and uncovers the clear button,
// which holds the focus from the start.
class s55e : public StageForm {
public:
    s55e();

    ui::Button* Command2;
    ui::Button* Command1;

protected:
    void Form_Unload() override;

private:
    void Command2_Click();
    void Command1_Click();
};

} // namespace stages
