// Text files of the program: 8-bit Windows-1251 text with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace text {

// Largest text file the program reads: a report holds at most twelve field texts of 32,767 characters
// besides its own words, well under this.
inline constexpr qint64 maxTextFileBytes = 1 << 20;

// Windows-1251 bytes of a text; a character the code page lacks becomes '?'.
QByteArray toWindows1251(const QString& text);
// The Windows-1251 byte of one UTF-16 unit, as toWindows1251 makes it.
char windows1251Byte(char16_t c);
QString fromWindows1251(const QByteArray& bytes);

// The text with every control character (line breaks, tabs, NUL, DEL, the C1 range) and every no-break
// space replaced by a blank, so that a text typed into a field stays one line of a file.
QString withPlainBlanks(const QString& text);

// The bytes of a text file: every line with plain blanks, in Windows-1251, followed by CR LF.
QByteArray textFileBytes(const QStringList& lines);
// The lines of a text file's bytes, split at CR LF (or a lone LF); a final line end adds no empty line.
QStringList textFileLines(const QByteArray& bytes);

// Replaces the file by the lines (see textFileBytes), whole or not at all; throws FileError naming the file
// and the reason when it cannot be written.
void writeLines(const QString& path, const QStringList& lines);

// The lines of a regular file of at most maxTextFileBytes (see textFileLines). Throws FileError naming the
// file and the reason when it cannot be read.
QStringList readLines(const QString& path);

} // namespace text
