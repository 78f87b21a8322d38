#pragma once

#include <QString>

// Conversions between texts and numbers, as the game's windows make them.
namespace ui {

// The value of the text's leading numeric part (blanks skipped, sign, digits, fraction,
// exponent); a text that starts with no number reads 0.
double val(const QString& text);

// A number as plain text: no leading blank; a fraction with at most 15 significant digits and no
// trailing zeros ("100", "1.21", "-0.5").
QString str(double value);

// Seconds as "n:ss": minutes without a leading zero, two-digit seconds.
QString minSec(int seconds);

// count characters of text from start (1-based); a full-width character counts as one.
QString mid(const QString& text, int start, int count = -1);
int len(const QString& text);

} // namespace ui
