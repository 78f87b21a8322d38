#include "stages/StageTable.h"

namespace stages {

StageTable& stageTable() {
    static StageTable table = [] {
        StageTable t;
        addPracticeStages(t);
        addBeginnerStages(t);
        addExpertStages(t);
        return t;
    }();
    return table;
}

} // namespace stages
