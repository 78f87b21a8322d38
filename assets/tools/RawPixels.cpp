// Build step: decodes a picture and writes it as a C++ source of raw 32-bit pixels
// (QImage::Format_RGB32), so that the game shows it without decoding anything.
// Usage: ruvo_rawpixels PICTURE.png NAME OUT.cpp
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE.png NAME OUT.cpp\n", argv[0]);
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]), "PNG");
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // RGB32 is the layout the game wraps these bytes in, so the bytes are copied as they are,
    // including each row's padding up to bytesPerLine.
    image = image.convertToFormat(QImage::Format_RGB32);
    // alignas(16) keeps the array aligned for a QImage built directly over it.
    QByteArray text = "// Generated from " + QByteArray(argv[1]) + " at build time.\n" +
                      "#include \"assets/RawPicture.h\"\n\nnamespace pictures {\n\nnamespace {\n" +
                      "alignas(16) const char pixels[] =\n";
    const uchar* bits = image.constBits();
    const qsizetype bytes = image.sizeInBytes();
    static const char hex[] = "0123456789abcdef";
    // Each byte becomes a \xNN escape, 32 to a quoted line, and adjacent literals join into one
    // string. For example, 100 bytes make four lines, the last holding 4.
    for (qsizetype i = 0; i < bytes; ++i) {
        if (i % 32 == 0)
            text += i ? "\"\n    \"" : "    \"";
        text += "\\x";
        text += hex[bits[i] >> 4];
        text += hex[bits[i] & 15];
    }
    text += "\";\n} // namespace\n\nextern const RawPicture " + QByteArray(argv[2]) + " = {" +
            QByteArray::number(image.width()) + ", " + QByteArray::number(image.height()) + ", " +
            QByteArray::number(image.bytesPerLine()) +
            ", reinterpret_cast<const uchar*>(pixels)};\n\n} // namespace pictures\n";
    QFile out(QString::fromLocal8Bit(argv[3]));
    // A short write fails as an open error does, so a truncated source ends with exit code 1.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
