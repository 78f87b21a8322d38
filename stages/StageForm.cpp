/*
 * Finds the form named main and shows it; does nothing when no such form exists.
 */
#include "stages/StageForm.h"

#include "ui/form/Forms.h"

using namespace Qt::StringLiterals;

namespace stages {

void showMain() {
    if (ui::Form* main = ui::forms().find(u"main"_s))
        main->show();
}

} // namespace stages
