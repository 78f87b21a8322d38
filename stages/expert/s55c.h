#pragma once

#include "ui/form/Form.h"

#include <array>

namespace stages {

// The property dialog of a digit button of s55b, opened modally: the value as four bits, of
// which bit3 excludes bit1 and bit2, so that only 0 to 9 can be set.
class s55c : public ui::Form {
public:
    s55c();

    std::array<ui::CheckBox*, 4> Check1{};
    ui::Button* Command1;
    ui::Button* Command2;

protected:
    void Form_Load() override;

private:
    void Check1_Click();
    void Command1_Click();
    // The digit button of s55b last right-clicked; null if there is none.
    ui::Button* target() const;
};

} // namespace stages
