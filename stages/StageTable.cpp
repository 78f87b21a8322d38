/*
 * Builds each table once, on first use, by handing a fresh table to every level's add function in
 * turn and keeping the result for the rest of the run.
 */
#include "stages/StageTable.h"

namespace stages {

StageTable& stageTable() {
    static StageTable table = [] {
        StageTable t;
        // A later level that adds the same (level, button) key replaces the earlier launcher,
        // because add assigns into the map.
        addPracticeStages(t);
        addBeginnerStages(t);
        addIntermediateStages(t);
        addAdvancedStages(t);
        addExpertStages(t);
        addFinalStages(t);
        return t;
    }();
    return table;
}

BonusTable& bonusTable() {
    static BonusTable table = [] {
        BonusTable t;
        addBonusStages(t);
        return t;
    }();
    return table;
}

} // namespace stages
