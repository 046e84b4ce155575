// Text files of the program: 8-bit Windows-1251 text with CR LF line ends.
#include "text/TextFile.h"

#include "text/Files.h"

namespace text {

namespace {

// Unicode of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F; 0x98 is unassigned.
const char16_t upperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

// Upper-half codes are found by position in upperHalf: U+0451 stands at index 56 and so gives 0x80
// + 56 = 0xB8.
char windows1251Byte(char16_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<char>(0xC0 + (c - 0x0410));
    // U+FFFD fills the slot of the unassigned byte 0x98; without the second test it would be
    // written as that byte instead of '?'.
    for (int i = 0; i < 64; ++i)
        if (upperHalf[i] == c && c != 0xFFFD)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray toWindows1251(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out += windows1251Byte(c.unicode());
    return out;
}

QString fromWindows1251(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the ASCII test
        // below without this cast.
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x80)
            out += QChar(u);
        else if (u >= 0xC0)
            out += QChar(static_cast<char16_t>(0x0410 + (u - 0xC0)));
        else
            out += QChar(upperHalf[u - 0x80]);
    }
    return out;
}

QString withPlainBlanks(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c == QChar::Nbsp)
            c = u' ';
    return out;
}

QByteArray textFileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        // Blanks go in before the line end is added, so a line break inside `line` cannot split it
        // in two when read back.
        bytes += toWindows1251(withPlainBlanks(line));
        bytes += "\r\n";
    }
    return bytes;
}

QStringList textFileLines(const QByteArray& bytes) {
    const QString text = fromWindows1251(bytes);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // "a\r\n\r\n" splits into "a\r", "\r" and ""; only the last goes, so a blank line at the end
    // of the file survives.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

void writeLines(const QString& path, const QStringList& lines) {
    // The bytes are complete before the file is touched.
    writeFileAtomically(path, textFileBytes(lines));
}

QStringList readLines(const QString& path) {
    return textFileLines(readRegularFile(path, maxTextFileBytes));
}

} // namespace text
