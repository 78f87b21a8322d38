/*
 * Reads and writes the text form of the progress record. readFile splits what was read of data.dat
 * into at most 82 lines, drops a last line that may run on past what was read, and checks the
 * first line against the markers. It then hands the rest to readRecord. visitFields fixes one
 * order for the 80 fields, so readRecord and writeRecord always walk them alike. HeadReader counts
 * line ends across chunks so the caller can stop reading once 81 have ended.
 */
#include "DataFormat.h"

#include <limits>

namespace ruvo::format {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

QByteArrayView trimBlanks(QByteArrayView s) {
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

QByteArrayView takeDigits(QByteArrayView s) {
    qsizetype n = 0;
    while (n < s.size() && isDigit(s[n]))
        ++n;
    return s.first(n);
}

struct Decimal {
    bool negative = false;
    QByteArrayView whole;
    QByteArrayView fraction;
    qsizetype length = 0; // characters taken from the text; 0 when it starts with no number
};

// Takes an optional sign, digits, then an optional point and digits: "12.5x" gives whole "12",
// fraction "5", length 4; "3." gives length 2. A point with no digit on either side reads as no
// number, returning the default Decimal with length 0.
Decimal scanDecimal(QByteArrayView s) {
    Decimal d;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        d.negative = s[i] == '-';
        ++i;
    }
    d.whole = takeDigits(s.sliced(i));
    i += d.whole.size();
    if (i < s.size() && s[i] == '.') {
        d.fraction = takeDigits(s.sliced(i + 1));
        if (!d.whole.isEmpty() || !d.fraction.isEmpty())
            i += 1 + d.fraction.size();
    }
    if (d.whole.isEmpty() && d.fraction.isEmpty())
        return {};
    d.length = i;
    return d;
}

// Rounds on the digits themselves, so that no binary fraction can tip a half either way.
std::optional<int16_t> toInt16(const Decimal& d) {
    constexpr long long kBeyond = 100000; // any magnitude past 16 bits
    long long magnitude = 0;
    for (char c : d.whole) {
        magnitude = magnitude * 10 + (c - '0');
        // Stops as soon as the magnitude passes kBeyond, so no run of digits can overflow; values
        // between 32768 and kBeyond are caught by the range check below.
        if (magnitude > kBeyond)
            return std::nullopt;
    }
    if (!d.fraction.isEmpty()) {
        const char first = d.fraction.front();
        bool beyondHalf = false;
        for (char c : d.fraction.sliced(1))
            beyondHalf = beyondHalf || c != '0';
        // Rounds half to even on the magnitude before the sign: "2.5" gives 2, "3.5" gives 4,
        // "2.51" gives 3, and "-3.5" gives -4.
        if (first > '5' || (first == '5' && (beyondHalf || magnitude % 2 == 1)))
            ++magnitude;
    }
    const long long value = d.negative ? -magnitude : magnitude;
    // Checked after the sign, so "-32768" fits but "32768" does not, nor "32767.5", which rounds
    // to 32768.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

enum class Kind { Number, Flag, WholeNumber };

// Visits the 80 data lines' fields in file order. P is Progress or const Progress.
template <class P, class Visit> bool visitFields(P& p, Visit visit) {
    auto group = [&](int level, int stage) {
        return visit(Kind::Number, p.tryCount[level][stage]) &&
               visit(Kind::Flag, p.clearFlag[level][stage]) &&
               visit(Kind::Number, p.firstClearTry[level][stage]);
    };
    // Twenty-five groups of three lines, then group (6,1) and the two counts: 75 + 3 + 2 = 80 data
    // lines, which with the marker make kLines.
    for (int level = 1; level <= 5; ++level) {
        for (int stage = 1; stage <= 5; ++stage) {
            if (!group(level, stage))
                return false;
        }
    }
    return group(6, 1) && visit(Kind::Number, p.levelCount) && visit(Kind::WholeNumber, p.clearCount);
}

} // namespace

QList<QByteArrayView> splitLines(QByteArrayView text, qsizetype most) {
    QList<QByteArrayView> lines;
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    for (const char* p = start; p != end && lines.size() < most;) {
        if (*p != '\r' && *p != '\n') {
            ++p;
            continue;
        }
        lines.append(QByteArrayView(start, p - start));
        // CR LF counts as one line end, and a CR as the last byte takes one step: "a\r\nb" splits
        // into "a" and "b".
        p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
        start = p;
    }
    // Text after the last line end becomes a line of its own; with "a\n", start reaches end and no
    // empty line is added.
    if (start != end && lines.size() < most)
        lines.append(QByteArrayView(start, end - start));
    return lines;
}

bool hasAllLines(QByteArrayView text) {
    int ends = 0;
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); p != end && ends < kLines; ++p) {
        if (*p == '\n' || *p == '\r') {
            ++ends;
            // The LF of a CR LF is skipped, so the pair counts once.
            if (*p == '\r' && p + 1 != end && p[1] == '\n')
                ++p;
        }
    }
    return ends == kLines;
}

void HeadReader::append(QByteArrayView chunk) {
    for (const char c : chunk) {
        if (m_ends == kLines)
            break;
        // m_afterCR lives on between calls, so a CR LF split across two chunks still counts as one
        // end.
        if (c == '\n' && m_afterCR) {
            m_afterCR = false;
            continue;
        }
        m_afterCR = c == '\r';
        if (c == '\r' || c == '\n')
            ++m_ends;
    }
    m_bytes.append(chunk);
}

std::optional<int16_t> readNumber(QByteArrayView line) {
    while (!line.isEmpty() && isBlank(line.front()))
        line = line.sliced(1);
    const Decimal d = scanDecimal(line);
    // No number at all reads 0, and text after the number is ignored: "" gives 0, "12abc" gives
    // 12.
    if (d.length == 0)
        return 0;
    return toInt16(d);
}

std::optional<int16_t> readWholeNumber(QByteArrayView line) {
    line = trimBlanks(line);
    const Decimal d = scanDecimal(line);
    // Unlike readNumber, "12abc" and "" are rejected here; only blanks may surround the number.
    if (d.length == 0 || d.length != line.size())
        return std::nullopt;
    return toInt16(d);
}

std::optional<int16_t> readFlag(QByteArrayView line) {
    line = trimBlanks(line);
    if (line.compare("True", Qt::CaseInsensitive) == 0)
        return kTrue;
    if (line.compare("False", Qt::CaseInsensitive) == 0)
        return kFalse;
    return std::nullopt;
}

std::optional<Progress> readRecord(const QList<QByteArrayView>& dataLines) {
    Progress p;
    qsizetype next = 0;
    const bool ok = visitFields(p, [&](Kind kind, int16_t& field) {
        // Fewer than 80 data lines fails here. Any unreadable line also stops the visit, and the
        // partly filled p is thrown away.
        if (next >= dataLines.size())
            return false;
        const QByteArrayView line = dataLines[next++];
        const std::optional<int16_t> value = kind == Kind::Flag          ? readFlag(line)
                                             : kind == Kind::WholeNumber ? readWholeNumber(line)
                                                                         : readNumber(line);
        if (value)
            field = *value;
        return value.has_value();
    });
    if (!ok)
        return std::nullopt;
    return p;
}

ReadResult readFile(QByteArrayView head, bool whole) {
    // A line after the 81st tells that the 81st ended; what follows it is never read.
    QList<QByteArrayView> lines = splitLines(head, kLines + 1);
    // Unless the file ended there, the last line read may go on beyond it.
    const bool lastLineEnded = !head.isEmpty() && (head.back() == '\n' || head.back() == '\r');
    // A line cut off by the read limit is dropped rather than read short; if the file ended, its
    // last line is whole even with no line end.
    if (!whole && !lastLineEnded && !lines.isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return {};
    // Compared byte for byte: a marker with a trailing blank is neither fresh nor a record.
    if (lines.front() == kFreshMarker)
        return {.kind = FileKind::Fresh};
    if (lines.front() != kMarker && lines.front() != kOldMarker)
        return {};
    const std::optional<Progress> read = readRecord(lines.sliced(1));
    if (!read)
        return {};
    return {.kind = FileKind::Record, .progress = *read};
}

QByteArray writeRecord(const Progress& p) {
    QByteArray text;
    text.reserve(kLines * 8);
    // Always the current marker, so a record read under kOldMarker is saved under kMarker.
    text.append(kMarker).append("\r\n");
    visitFields(p, [&](Kind kind, const int16_t& field) {
        if (kind == Kind::Flag)
            text.append(field != kFalse ? "True" : "False");
        else
            text.append(QByteArray::number(field));
        text.append("\r\n");
        return true;
    });
    return text;
}

} // namespace ruvo::format
