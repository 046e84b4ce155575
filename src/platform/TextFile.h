// Text files of the program: 8-bit Windows-1251 text with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Windows-1251 bytes of a text; a character the code page lacks becomes '?'.
QByteArray toWindows1251(const QString& text);
QString fromWindows1251(const QByteArray& bytes);

// Creates or empties the file and writes every line followed by CR LF; throws FileError naming the file
// when it cannot be created or written.
void writeLines(const QString& path, const QStringList& lines);

// The lines of the file, split at CR LF (or a lone LF); a final line end adds no empty line. Throws
// FileError naming the file when it cannot be opened.
QStringList readLines(const QString& path);

} // namespace platform
