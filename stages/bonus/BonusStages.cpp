/*
 * Registers the three bonus stages in slots 1 to 3 of the bonus table, each as what showForm gives
 * for its form type.
 */
#include "stages/StageTable.h"

#include "stages/bonus/omake1.h"
#include "stages/bonus/omake2.h"
#include "stages/bonus/omake3.h"

namespace stages {

void addBonusStages(BonusTable& table) {
    table[1] = showForm<omake1>();
    table[2] = showForm<omake2>();
    table[3] = showForm<omake3>();
}

} // namespace stages
