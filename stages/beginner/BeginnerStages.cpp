#include "stages/StageTable.h"

#include "stages/beginner/s21.h"
#include "stages/beginner/s22.h"
#include "stages/beginner/s24.h"
#include "stages/beginner/s25.h"
#include "stages/beginner/s31.h"

namespace stages {

// Button 3 of this level opens s31: the form keeps the name it was made with.
void addBeginnerStages(StageTable& table) {
    table.add(2, 1, showForm<s21>());
    table.add(2, 2, showForm<s22>());
    table.add(2, 3, showForm<s31>());
    table.add(2, 4, showForm<s24>());
    table.add(2, 5, showForm<s25>());
}

} // namespace stages
