// The PDF tools of the tests (poppler-utils): the text of a page range, the page count, the fonts.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The standard output of `program` run with `arguments`; a tool that is missing or fails fails the test.
inline QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of pages first..last (all pages when 0), every run of blanks and line ends made one space, so
// that a text wrapped at the page width still reads as one.
inline QString pdfText(const QString& path, int first = 0, int last = 0) {
    QStringList arguments;
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last);
    arguments << path << QStringLiteral("-");
    return toolOutput(QStringLiteral("pdftotext"), arguments).simplified();
}

inline int pdfPages(const QString& path) {
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The table of pdffonts: one line per font, with its name, type and whether it is embedded.
inline QString pdfFonts(const QString& path) {
    return toolOutput(QStringLiteral("pdffonts"), {path});
}
