#include "stages/StageTable.h"

#include "stages/advanced/s45.h"

namespace stages {

void addAdvancedStages(StageTable& table) {
    table.add(4, 5, showForm<s45>());
}

} // namespace stages
