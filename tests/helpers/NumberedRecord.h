#pragma once

#include "core/ruvo.h"

// Record number n of a series in which every saved field changes from one record to the next, so
// that a file torn between two of them cannot pass for either.
inline ruvo::Progress numberedRecord(int n) {
    ruvo::Progress p;
    for (int level = 1; level <= 6; ++level) {
        for (int stage = 1; stage <= (level == 6 ? 1 : 5); ++stage) {
            const int cell = 5 * level + stage;
            p.tryCount[level][stage] = static_cast<int16_t>((n * 7 + cell) % 30000);
            p.clearFlag[level][stage] = (n + cell) % 2 == 0 ? ruvo::kTrue : ruvo::kFalse;
            p.firstClearTry[level][stage] = static_cast<int16_t>((n * 3 + cell) % 20000);
        }
    }
    p.levelCount = static_cast<int16_t>(4 + n % 3);
    p.clearCount = static_cast<int16_t>(n % 27);
    return p;
}
