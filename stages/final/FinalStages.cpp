/*
 * Gives the windows of the final stage their common crown icon and registers s61 as stage 6-1.
 */
#include "stages/final/FinalStages.h"

#include "assets/Pictures.h"
#include "stages/StageTable.h"
#include "stages/final/s61.h"

#include <QIcon>

namespace stages {

ui::FormSettings finalSettings() {
    return {.icon = QIcon(pictures::crownWindowIcon())};
}

void addFinalStages(StageTable& table) {
    table.add(6, 1, showForm<s61>());
}

} // namespace stages
