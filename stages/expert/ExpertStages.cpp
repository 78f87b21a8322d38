/*
 * Registers the five expert stages under group 5 with numbers 1 to 5, each as what showForm gives
 * for its form type.
 */
#include "stages/StageTable.h"

#include "stages/expert/s51.h"
#include "stages/expert/s52.h"
#include "stages/expert/s53.h"
#include "stages/expert/s54.h"
#include "stages/expert/s55.h"

namespace stages {

void addExpertStages(StageTable& table) {
    table.add(5, 1, showForm<s51>());
    table.add(5, 2, showForm<s52>());
    table.add(5, 3, showForm<s53>());
    table.add(5, 4, showForm<s54>());
    table.add(5, 5, showForm<s55>());
}

} // namespace stages
