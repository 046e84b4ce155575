// Tests of the Windows-1251 text files with CR LF line ends.
#include "text/Errors.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace text;

// Fixes the exact bytes in both directions, so that an error made alike by the encoder and the
// decoder cannot cancel out, and then runs the single bytes through both.
TEST(TextFile, EncodesCyrillicAsWindows1251) {
    EXPECT_EQ(toWindows1251(QStringLiteral("Хлор ёЁ№")), QByteArray("\xD5\xEB\xEE\xF0 \xB8\xA8\xB9"));
    EXPECT_EQ(fromWindows1251(QByteArray("\xC0\xFF\xB8")), QStringLiteral("Аяё"));
    // A character outside the code page turns into a question mark instead of failing or
    // vanishing.
    EXPECT_EQ(toWindows1251(QStringLiteral("漢")), QByteArray("?"));
    for (int b = 0; b < 256; ++b) {
        // Windows-1251 assigns no character to 0x98, so this byte has no round trip to demand.
        if (b == 0x98)
            continue;
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(toWindows1251(fromWindows1251(one)), one) << b;
    }
}

TEST(TextFile, WritesLinesWithCrLfAndReadsThemBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    writeLines(path, {QStringLiteral("глубина = 4.75 км"), QString(), QStringLiteral("x")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes show what readLines would hide: an empty string still takes a line of its own,
    // and the last line ends with CR LF too, which must not read back as an extra empty line.
    EXPECT_EQ(file.readAll(), QByteArray("\xE3\xEB\xF3\xE1\xE8\xED\xE0 = 4.75 \xEA\xEC\r\n\r\nx\r\n"));
    EXPECT_EQ(readLines(path),
              (QStringList{QStringLiteral("глубина = 4.75 км"), QString(), QStringLiteral("x")}));

    // An empty list empties the existing file, and a file of no bytes gives no lines, not one
    // empty line.
    writeLines(path, {});
    EXPECT_EQ(QFile(path).size(), 0);
    EXPECT_TRUE(readLines(path).isEmpty());
}

TEST(TextFile, FailuresNameTheFile) {
    QTemporaryDir dir;
    // A folder standing where the file should be: neither root nor anybody can write or read it as a file.
    const QString folder = dir.filePath(QStringLiteral("otchet.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        writeLines(folder, {QStringLiteral("a")});
        // FAIL returns from the test, so it is reached when writeLines comes back without
        // throwing.
        FAIL();
    } catch (const FileError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(folder));
    }
    EXPECT_THROW(readLines(dir.filePath(QStringLiteral("missing.txt"))), FileError);
}

// Text typed into a field stays one line of the file: control characters and no-break spaces become blanks.
TEST(TextFile, FieldTextsBecomeOneLineWithPlainBlanks) {
    const struct {
        QString field;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("\n5"), " 5\r\n"},
        {QStringLiteral("5\r6"), "5 6\r\n"},
        {QStringLiteral("5\u00A0000"), "5 000\r\n"},
        {QString::fromUtf16(u"5\0x", 3), "5 x\r\n"},
        {QStringLiteral("\t\u007F\u0085\u009F"), "    \r\n"},
        {QStringLiteral("Хлор 5"), "\xD5\xEB\xEE\xF0 5\r\n"},
    };
    for (const auto& c : cases) {
        // Each unwanted character becomes exactly one blank and nothing is trimmed: the leading
        // line feed of the first row stays as a blank before the 5.
        EXPECT_EQ(textFileBytes({c.field}), c.bytes) << c.field.toStdString();
        EXPECT_EQ(textFileLines(c.bytes).size(), 1) << c.field.toStdString();
    }
}

TEST(TextFile, LargerThanAReportIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Growing the file sets its size without writing any text; one byte over the limit is the
    // smallest size that has to be refused.
    ASSERT_TRUE(file.resize(maxTextFileBytes + 1));
    file.close();
    EXPECT_THROW(readLines(path), FileError);
}
