/*
 * Number and string helpers. val reads the longest leading number and ignores the rest. str writes
 * at most 15 significant digits. mid and len count code points, not UTF-16 units, and mid counts
 * its start from 1.
 */
#include "ui/base/Text.h"

#include <QStringList>

#include <cmath>

namespace ui {

double val(const QString& text) {
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    // Only ASCII digits count, because isDigit alone would also accept digits from other scripts.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // Text such as "-." or "abc" has no digits and gives 0.
    if (digits == 0)
        return 0.0;
    int end = i;
    // An exponent counts only when digits follow it: "12e" reads as 12, and "1.5e3x" reads as
    // 1500.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        int expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            end = j;
    }
    return text.mid(start, end - start).toDouble();
}

QString str(double value) {
    // -0.0 compares equal to 0.0, so it also gives "0".
    if (value == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    return s;
}

QString minSec(int seconds) {
    // 75 seconds gives "1:15" and 65 gives "1:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString mid(const QString& text, int start, int count) {
    const QList<uint> chars = text.toUcs4();
    // A start below 1 is treated as 1, so mid("abc", 2, -1) gives "bc".
    const qsizetype from = std::max(start, 1) - 1;
    if (from >= chars.size())
        return {};
    const qsizetype take = count < 0 ? chars.size() - from : std::min<qsizetype>(count, chars.size() - from);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + from), take);
}

int len(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

} // namespace ui
