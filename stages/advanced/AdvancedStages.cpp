#include "stages/StageTable.h"

#include "stages/advanced/s41.h"
#include "stages/advanced/s41a.h"
#include "stages/advanced/s42.h"
#include "stages/advanced/s43.h"
#include "stages/advanced/s44.h"
#include "stages/advanced/s45.h"

namespace stages {

void addAdvancedStages(StageTable& table) {
    // The one button that opens two windows: the hidden one last, so that it is the active one.
    table.add(4, 1, [] {
        ui::forms().get<s41>().show();
        ui::forms().get<s41a>().show();
    });
    table.add(4, 2, showForm<s42>());
    table.add(4, 3, showForm<s43>());
    table.add(4, 4, showForm<s44>());
    table.add(4, 5, showForm<s45>());
}

} // namespace stages
