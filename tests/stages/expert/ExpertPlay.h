#pragma once

#include "GameFixture.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ui {
class TextBox;
}

namespace expert {

// A record with levels 1 to 4 cleared (20 clears: "5.最上級" is listed) and, besides, the
// expert stages given.
inline QByteArray recordWith(const QList<int>& expertCleared = {}) {
    QList<QPair<int, int>> cleared;
    for (int level = 1; level <= 4; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            cleared << qMakePair(level, stage);
    for (int stage : expertCleared)
        cleared << qMakePair(5, stage);
    return GameFixture::recordWith(5, int(cleared.size()), cleared);
}

// The player types into the text box: ASCII from the keyboard, the rest from the input method.
void type(ui::TextBox* box, const QString& text);

} // namespace expert
