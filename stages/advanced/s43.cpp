#include "stages/advanced/s43.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"

using namespace Qt::StringLiterals;

namespace stages {

s43::s43() : StageForm(u"s43"_s, u"上級3"_s, {2535, 1965}) {
    for (int i = 0; i < 5; ++i) {
        Check1[i] = addCheck({720 + 240 * i, 960, 255, 180}, u"Check1"_s);
        Check1[i]->setIndex(i);
    }
    Image1 = addImage({2520, 1200, 2400, 2400}, pictures::bigClearIcon());

    Image1->onClick = [this] { Image1_Click(); };
}

void s43::Image1_Click() {
    // Width first, then height, in 10-twip steps until the whole icon lies inside.
    for (int w = 2625; w <= 5165; w += 10)
        setWidth(w);
    for (int h = 2340; h <= 4080; h += 10)
        setHeight(h);
    ruvo::StageClear(u"こういうのもアリです"_s);
    unload();
}

} // namespace stages
