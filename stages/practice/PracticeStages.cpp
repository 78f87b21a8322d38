#include "stages/StageTable.h"

namespace stages {

void addPracticeStages(StageTable& table) { (void)table; }

} // namespace stages
