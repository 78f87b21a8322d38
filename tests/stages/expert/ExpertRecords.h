#pragma once

#include "GameFixture.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// Records as real play leaves them on the way through the expert level: levels 1 to 4 cleared,
// and the given stages of level 5.
inline QByteArray expertRecord(const QList<int>& expertCleared) {
    QList<QPair<int, int>> cleared;
    for (int level = 1; level <= 4; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            cleared << qMakePair(level, stage);
    for (int stage : expertCleared)
        cleared << qMakePair(5, stage);
    return GameFixture::recordWith(5, int(cleared.size()), cleared);
}
