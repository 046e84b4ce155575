// Expected report files kept under tests/data/reports, as the program writes them: Windows-1251, CR LF.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#ifndef ZARN_TEST_DATA
#error "ZARN_TEST_DATA names the folder of the expected files; tests/CMakeLists.txt defines it"
#endif

// The path of the expected report `name`.
inline QString goldenPath(const QString& name) {
    return QStringLiteral(ZARN_TEST_DATA "/reports/") + name;
}

// The bytes of the expected report `name`, or a marker no report can equal when the file is missing.
inline QByteArray goldenBytes(const QString& name) {
    QFile file(goldenPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<no expected file ") + goldenPath(name).toUtf8() + '>';
    return file.readAll();
}

// The lines of the expected report `name`, as the results window shows them.
inline QStringList goldenLines(const QString& name) {
    const QByteArray bytes = goldenBytes(name);
    if (bytes.isEmpty())
        return {};
    QStringDecoder decoder("windows-1251");
    QStringList lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"));
    lines.removeLast(); // each line ends in CR LF, the last one too
    return lines;
}
