// Expected report files for tests: lines in Windows-1251 with CR LF, and the bytes a file holds.
#pragma once

#include "text/TextFile.h"

#include <QByteArray>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>

// Every line in Windows-1251 followed by CR LF. Qt's own code page encoder makes the bytes, so the
// expectation does not rest on the program's code page table; only where Qt has no such encoder does
// the program's table stand in.
inline QByteArray windows1251Lines(const QStringList& lines) {
    QStringEncoder encoder("windows-1251");
    QByteArray out;
    for (const QString& line : lines) {
        out += encoder.isValid() ? QByteArray(encoder.encode(line)) : text::toWindows1251(line);
        out += "\r\n";
    }
    return out;
}

// The bytes of a file, or a marker that cannot be mistaken for a report when there is none.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<no such file>");
    return file.readAll();
}
