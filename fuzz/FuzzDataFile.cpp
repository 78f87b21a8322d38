// Feeds the data-file reader whatever libFuzzer makes up, as the start of a data.dat that may or
// may not end there, and checks what it reads against what the writer writes.
#include "core/DataFormat.h"

#include <QByteArrayView>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte says whether the file ends with the rest, as the reader may stop early.
    const bool whole = data[0] & 1;
    const QByteArrayView head(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));

    const format::ReadResult read = format::readFile(head, whole);
    check(!format::hasAllLines(head) || format::splitLines(head).size() >= format::kLines);
    if (read.kind != format::FileKind::Record)
        return 0;

    // Whatever was read, writing it and reading it back gives the same record.
    const QByteArray written = format::writeRecord(read.progress);
    const format::ReadResult again = format::readFile(written, true);
    check(again.kind == format::FileKind::Record && sameSavedFields(again.progress, read.progress));
    check(format::hasAllLines(written) && format::isWrittenPrefix(written));
    // Any cut of a save after its marker line counts as one of ours; one byte more never does.
    const qsizetype markerLine = format::kMarker.size() + 2;
    const qsizetype cut = markerLine + static_cast<qsizetype>(size) % (written.size() - markerLine + 1);
    check(format::isWrittenPrefix(QByteArrayView(written).first(cut)));
    check(!format::isWrittenPrefix(written + 'x'));
    return 0;
}
