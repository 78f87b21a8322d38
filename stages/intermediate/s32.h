#pragma once

#include "stages/StageForm.h"

#include <QStringList>

namespace stages {

// Intermediate stage 2: two runs of questions, all to be answered Yes, the last one against its
// own words; one of them checks that intermediate stage 3 has really been cleared.
class s32 : public StageForm {
public:
    s32();

    ui::Image* Image1; // Tag "ok" once the second run has been passed

protected:
    void Form_Load() override;

private:
    void Image1_MouseMove();
    void Image1_Click();
    // Asks each question in turn until the first No; true when every one was answered Yes.
    static bool askAll(const QStringList& questions);
    void fail();
};

} // namespace stages
