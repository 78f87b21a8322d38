// Feeds the data-file reader whatever libFuzzer makes up, as the start of a data.dat that may or
// may not end there, reads it the way the game does (in chunks, stopping at the 81st line end or
// past the read limit) and checks what it reads against the whole input and what the writer writes.
#include "core/DataFormat.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace ruvo;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool sameSavedFields(const Progress& a, const Progress& b) {
    return std::memcmp(&a, &b, sizeof(Progress)) == 0;
}

bool sameResult(const format::ReadResult& a, const format::ReadResult& b) {
    return a.kind == b.kind &&
           (a.kind != format::FileKind::Record || sameSavedFields(a.progress, b.progress));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte says whether the file ends with the rest or goes on beyond it, and in what
    // chunks it comes in (4096 bytes as the game reads it, down to 32 so that line ends fall across
    // chunks everywhere).
    const bool ends = data[0] & 1;
    const qsizetype chunk = qsizetype(4096) >> ((data[0] >> 1) & 7);
    const QByteArrayView file(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));

    // Read as the game reads: on while the reader wants more, until the end of the file shows. Of
    // a file that goes on, what a reader has once it has taken the input.
    format::HeadReader reader;
    qsizetype at = 0;
    bool ended = false;
    while (!ended && reader.wantsMore() && (ends || at < file.size())) {
        const qsizetype n = std::min(chunk, file.size() - at);
        ended = n == 0;
        reader.append(file.sliced(at, n));
        at += n;
    }
    // It stopped where the 81 lines have all ended or the limit is passed, and not before.
    const QByteArrayView taken = file.first(at);
    check(reader.wantsMore() == (taken.size() <= format::kReadLimit && !format::hasAllLines(taken)));
    const QByteArray head = reader.bytes();
    const bool whole = reader.whole(ended);
    check(head.size() <= format::kReadLimit && taken.startsWith(head));

    const format::ReadResult read = format::readFile(head, whole);
    if (head.size() < 4096) // the counters agree on short heads too; long ones cost the most
        check(!format::hasAllLines(head) || format::splitLines(head).size() >= format::kLines);
    // Where it stopped early changes nothing: what follows the 81st line end, or the read limit,
    // is never part of the record.
    if (ends) {
        const bool withinLimit = file.size() <= format::kReadLimit;
        const QByteArrayView kept = withinLimit ? file : file.first(format::kReadLimit);
        if (kept.size() != head.size() || whole != withinLimit)
            check(sameResult(read, format::readFile(kept, withinLimit)));
    }
    if (read.kind != format::FileKind::Record)
        return 0;

    // Whatever was read, writing it and reading it back gives the same record.
    const QByteArray written = format::writeRecord(read.progress);
    const format::ReadResult again = format::readFile(written, true);
    check(again.kind == format::FileKind::Record && sameSavedFields(again.progress, read.progress));
    check(format::hasAllLines(written));
    return 0;
}
