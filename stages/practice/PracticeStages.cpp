/*
 * Registers the five practice forms as level 1, stages 1 to 5, each entry built by showForm for
 * its form type.
 */
#include "stages/StageTable.h"
#include "stages/practice/s11.h"
#include "stages/practice/s12.h"
#include "stages/practice/s13.h"
#include "stages/practice/s14.h"
#include "stages/practice/s15.h"

namespace stages {

void addPracticeStages(StageTable& table) {
    table.add(1, 1, showForm<s11>());
    table.add(1, 2, showForm<s12>());
    table.add(1, 3, showForm<s13>());
    table.add(1, 4, showForm<s14>());
    table.add(1, 5, showForm<s15>());
}

} // namespace stages
