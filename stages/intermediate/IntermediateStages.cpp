#include "stages/StageTable.h"

#include "stages/intermediate/s23.h"
#include "stages/intermediate/s32.h"
#include "stages/intermediate/s33.h"
#include "stages/intermediate/s34.h"
#include "stages/intermediate/s35.h"

namespace stages {

// The forms keep the names they were made with: button 1 opens s23, button 2 s32.
void addIntermediateStages(StageTable& table) {
    table.add(3, 1, showForm<s23>());
    table.add(3, 2, showForm<s32>());
    table.add(3, 3, showForm<s33>());
    table.add(3, 4, showForm<s34>());
    table.add(3, 5, showForm<s35>());
}

} // namespace stages
