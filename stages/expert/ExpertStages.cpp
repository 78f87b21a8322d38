#include "stages/StageTable.h"

#include "stages/expert/s54.h"
#include "stages/expert/s55.h"

namespace stages {

void addExpertStages(StageTable& table) {
    table.add(5, 4, showForm<s54>());
    table.add(5, 5, showForm<s55>());
}

} // namespace stages
