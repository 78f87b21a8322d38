/*
 * Builds beginner stage 1, whose only control is the clear icon placed at 4320, 2880, beyond the
 * 4080 by 2655 window; clicking it clears.
 */
#include "stages/beginner/s21.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"

using namespace Qt::StringLiterals;

namespace stages {

s21::s21() : StageForm(u"s21"_s, u"初級1"_s, {4080, 2655}, {.border = ui::Border::Sizable}) {
    Image1 = addImage({4320, 2880, 240, 240}, pictures::clearIcon());
    Image1->onClick = [this] { Image1_Click(); };
}

void s21::Image1_Click() {
    ruvo::StageClear(u"イジワル問題でした"_s);
    unload();
}

} // namespace stages
