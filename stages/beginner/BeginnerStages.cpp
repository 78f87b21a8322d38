#include "stages/StageTable.h"

namespace stages {

void addBeginnerStages(StageTable& table) { (void)table; }

} // namespace stages
