#pragma once

#include "ruvo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <limits>
#include <optional>

// The text form of the progress record in data.dat: 81 lines, a marker and then one value a line.
namespace ruvo::format {

inline constexpr QByteArrayView kMarker = "ruvo110";
inline constexpr QByteArrayView kOldMarker = "ruvo100";
inline constexpr QByteArrayView kFreshMarker = "ruvo110start";
inline constexpr int kLines = 81;
// The most of data.dat the reader takes: far more than the 81 lines of any record, hand-edited
// ones included. A file whose 81st line does not end within it is no record.
inline constexpr qsizetype kReadLimit = 64 * 1024;

// Takes the start of data.dat as it is read, chunk by chunk, and says when reading on can change
// nothing: all 81 lines have ended, or more than the read limit has come in.
class HeadReader {
public:
    void append(QByteArrayView chunk);
    bool wantsMore() const { return m_bytes.size() <= kReadLimit && m_ends < kLines; }
    // What was read, cut to the read limit; `ended` tells whether the file ended there. A file cut
    // at the limit did not end within what is kept.
    QByteArray bytes() const { return m_bytes.first(std::min(m_bytes.size(), kReadLimit)); }
    bool whole(bool ended) const { return ended && m_bytes.size() <= kReadLimit; }

private:
    QByteArray m_bytes;
    int m_ends = 0;         // line ends seen, up to 81
    bool m_afterCR = false; // the last byte was a CR: an LF next belongs to its line end
};

// Splits at CR LF, lone LF and lone CR, up to `most` lines. A line end at the very end does not open
// another line.
QList<QByteArrayView> splitLines(QByteArrayView text, qsizetype most = std::numeric_limits<qsizetype>::max());
// Whether text holds the ends of all 81 lines, so that reading more could change nothing.
bool hasAllLines(QByteArrayView text);

// Skips blanks and reads the longest leading decimal number, rounded half to even; no number reads 0.
// Empty when the value does not fit in 16 bits.
std::optional<int16_t> readNumber(QByteArrayView line);
// The line, blanks around it allowed, must be one number and nothing else.
std::optional<int16_t> readWholeNumber(QByteArrayView line);
// "True" or "False" in any letter case, blanks around allowed.
std::optional<int16_t> readFlag(QByteArrayView line);

// The record's 80 data lines in file order; empty when any of them cannot be read.
std::optional<Progress> readRecord(const QList<QByteArrayView>& dataLines);
// The whole file as the game writes it, CR LF after every line.
QByteArray writeRecord(const Progress& p);

enum class FileKind {
    Record, // a current or previous marker and 80 readable lines
    Fresh,  // the fresh-install marker
    Broken, // anything else
};
struct ReadResult {
    FileKind kind = FileKind::Broken;
    Progress progress; // read only for a Record
};
// Reads data.dat from what was read of it: its start `head`, which is the whole file when `whole`.
ReadResult readFile(QByteArrayView head, bool whole);

} // namespace ruvo::format
