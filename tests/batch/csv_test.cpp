// Streaming CSV: quoting, both separators, both encodings, the byte order mark and malformed records.
#include "batch/csv.h"

#include "text/NumberText.h"
#include "text/TextFile.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

std::vector<QStringList> readAll(const QByteArray& bytes, QChar separator = u',',
                                 csv::Encoding encoding = csv::Encoding::Utf8) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer, separator, encoding);
    std::vector<QStringList> records;
    while (std::optional<QStringList> record = reader.next())
        records.push_back(*record);
    return records;
}

QByteArray writeAll(const std::vector<QStringList>& records, QChar separator = u',',
                    csv::Encoding encoding = csv::Encoding::Utf8) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        csv::Writer writer(buffer, separator, encoding);
        for (const QStringList& record : records)
            writer.write(record);
        EXPECT_TRUE(writer.flush());
    }
    return buffer.data();
}

QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    char16_t separator;
    std::vector<QStringList> records;
};

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheRecords) {
    EXPECT_EQ(readAll(GetParam().bytes, GetParam().separator), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, Reading,
    ::testing::Values(
        ReadCase{"Plain", "a,b,c\r\n1,2,3\r\n", u',', {list({"a", "b", "c"}), list({"1", "2", "3"})}},
        ReadCase{"LineFeedsAndNoFinalEnd", "a,b\n1,2", u',', {list({"a", "b"}), list({"1", "2"})}},
        ReadCase{"Semicolons", "a;b\r\n1,5;2\r\n", u';', {list({"a", "b"}), list({"1,5", "2"})}},
        ReadCase{"QuotedSeparatorQuoteAndLineEnd",
                 "\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n",
                 u',',
                 {list({"x,y", "say \"hi\"", "two\r\nlines"})}},
        ReadCase{"EmptyFieldsAndEmptyQuoted", ",\"\",\r\n", u',', {list({"", "", ""})}},
        ReadCase{"BlankLinesAreNoRecords", "a\r\n\r\n\nb\r\n", u',', {list({"a"}), list({"b"})}},
        ReadCase{"ByteOrderMarkIsNoText",
                 "\xEF\xBB\xBFid,substance\r\n1,Хлор\r\n",
                 u',',
                 {list({"id", "substance"}), list({"1", "Хлор"})}},
        ReadCase{"CarriageReturnAlone", "a\rb\r", u',', {list({"a"}), list({"b"})}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(Csv, RecordsOnEitherSideOfEveryChunkBoundary) {
    // Long enough to cross the reader's chunks with quotes, doubled quotes and CR LF at any offset.
    std::vector<QStringList> records;
    for (int i = 0; i < 12000; ++i)
        records.push_back(
            {QString::number(i), QStringLiteral("Хлор \"%1\"").arg(i), QStringLiteral("a,\r\nb")});
    const QByteArray bytes = writeAll(records);
    ASSERT_GT(bytes.size(), 3 * 64 * 1024);
    EXPECT_EQ(readAll(bytes), records);
}

// A character U+FFFD that the chunks cut at any of its bytes is still text, and the fault after it is
// found where it is.
TEST(Csv, NotUtf8AfterAReplacementCharacterAcrossAChunkBoundary) {
    const QByteArray replacement = "\xEF\xBF\xBD";
    for (int before = 1; before <= 4; ++before) {
        SCOPED_TRACE(before);
        const QByteArray good =
            QByteArray(64 * 1024 - before - 3, 'a') + ",b\r\n" + replacement + "," + replacement + "\r\n";
        try {
            readAll(good + replacement + ",\xF8\r\n");
            ADD_FAILURE() << "no error";
        } catch (const csv::FormatError& error) {
            EXPECT_EQ(error.line(), 3);
            EXPECT_EQ(error.field(), 2);
        }
        EXPECT_EQ(readAll(good).back(),
                  QStringList({QString(QChar::ReplacementCharacter), QString(QChar::ReplacementCharacter)}));
    }
}

TEST(Csv, Windows1251BothWays) {
    const std::vector<QStringList> records = {list({"substance", "place"}),
                                              list({"Аммиак под давл.", "В простейших укрытиях, зданиях"})};
    const QByteArray bytes = writeAll(records, u';', csv::Encoding::Windows1251);
    EXPECT_EQ(bytes, text::toWindows1251(QStringLiteral(
                         "substance;place\r\nАммиак под давл.;В простейших укрытиях, зданиях\r\n")));
    EXPECT_EQ(readAll(bytes, u';', csv::Encoding::Windows1251), records);
}

TEST(Csv, WriterQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(writeAll({list({"1.5", "a;b", "x\"y", "", "line\nend"})}, u','),
              QByteArray("1.5,a;b,\"x\"\"y\",,\"line\nend\"\r\n"));
    EXPECT_EQ(writeAll({list({"1,5", "a;b"})}, u';'), QByteArray("1,5;\"a;b\"\r\n"));
    // A record of no fields, or of one empty field, is a line end alone; records follow each other.
    EXPECT_EQ(writeAll({QStringList(), list({""}), list({"\"", "Хлор"})}),
              QByteArray("\r\n\r\n\"\"\"\",Хлор\r\n"));
}

struct BadCase {
    const char* name;
    QByteArray bytes;
    qint64 line;
    int field;
    const char* what;
};

class Malformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(Malformed, NamesTheLineAndTheField) {
    try {
        readAll(GetParam().bytes);
        ADD_FAILURE() << "no error";
    } catch (const csv::FormatError& error) {
        EXPECT_EQ(error.line(), GetParam().line);
        EXPECT_EQ(error.field(), GetParam().field);
        EXPECT_EQ(error.what_(), QString::fromUtf8(GetParam().what));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Csv, Malformed,
    ::testing::Values(
        BadCase{"TextAfterClosingQuote", "a,b\r\n1,\"2\"x\r\n", 2, 2,
                "после закрывающей кавычки ожидается разделитель"},
        BadCase{"QuoteInsideField", "a,b\r\n\"1\"\r\n1,2\"3\r\n", 3, 2, "кавычка внутри поля без кавычек"},
        BadCase{"QuoteLeftOpen", "a,b\r\n1,\"2\r\n3\r\n", 2, 2, "кавычка не закрыта до конца файла"},
        BadCase{"NotUtf8", "a,b\r\nx,\xC0\xEB\r\n", 2, 2, "текст не в кодировке UTF-8"},
        // The character U+FFFD is text; the fault is the byte that is no UTF-8 after it.
        BadCase{"NotUtf8AfterAReplacementCharacter", "a,b\r\n\xEF\xBF\xBD,x\r\ny,z\xC0\r\n", 3, 2,
                "текст не в кодировке UTF-8"},
        BadCase{"NotUtf8CutOffAtTheEnd", "\xEF\xBF\xBD,\xEF\xBF", 1, 2, "текст не в кодировке UTF-8"},
        // Lines end at a CR alone within quotes too.
        BadCase{"CarriageReturnsAlone", "a,b\r1,\"x\ry\"\r2,\"3\r", 4, 2,
                "кавычка не закрыта до конца файла"},
        BadCase{"QuoteOpenedOnALaterLineOfItsRecord", "a,b,c\r\n\"x\r\ny\",\"z\r\n", 3, 2,
                "кавычка не закрыта до конца файла"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

} // namespace

namespace {

std::vector<QByteArray> split(const QByteArray& bytes, qsizetype atLeast) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    csv::Splitter splitter(buffer);
    std::vector<QByteArray> pieces;
    for (QByteArray piece = splitter.next(atLeast); !piece.isEmpty(); piece = splitter.next(atLeast))
        pieces.push_back(piece);
    return pieces;
}

struct SplitCase {
    const char* name;
    QByteArray bytes;
    std::vector<QByteArray> pieces; // with atLeast 1: each record end
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, CutsOnlyAtTheEndOfARecord) {
    EXPECT_EQ(split(GetParam().bytes, 1), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, Splitting,
    ::testing::Values(
        SplitCase{"LineEnds", "a,b\r\n1,2\n3,4", {"a,b\r\n", "1,2\n", "3,4"}},
        SplitCase{"QuotedLineEndsStay", "\"x\r\ny\",1\r\n\"\"\"\n\"\n", {"\"x\r\ny\",1\r\n", "\"\"\"\n\"\n"}},
        SplitCase{"CarriageReturnAlone", "a\rb\r\"c\"\r", {"a\r", "b\r", "\"c\"\r"}},
        SplitCase{"BlankLines", "\n\r\na\n", {"\n", "\r\n", "a\n"}}, SplitCase{"Nothing", "", {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

} // namespace

// Pieces of any size hold whole records: read one by one they give the file's records.
TEST(Csv, PiecesOfAnySizeHoldWholeRecords) {
    std::vector<QStringList> records;
    for (int i = 0; i < 3000; ++i)
        records.push_back({QString::number(i), QStringLiteral("Хлор \"%1\"").arg(i),
                           i % 3 ? QStringLiteral("a,\r\nb") : QStringLiteral("c")});
    QByteArray bytes = writeAll(records);
    bytes.replace("c\r\n", "c\r"); // some lines end in a CR alone
    for (qsizetype atLeast : {1, 7, 100, 8192, 1 << 20}) {
        SCOPED_TRACE(atLeast);
        std::vector<QStringList> read;
        QByteArray joined;
        for (const QByteArray& piece : split(bytes, atLeast)) {
            joined += piece;
            const std::vector<QStringList> some = readAll(piece);
            read.insert(read.end(), some.begin(), some.end());
        }
        EXPECT_EQ(joined, bytes);
        EXPECT_EQ(read, records);
    }
}

TEST(Csv, APieceFromWithinAFileKeepsALeadingNoBreakSpace) {
    QBuffer buffer;
    buffer.setData("\xEF\xBB\xBF"
                   "a,b\r\n");
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer, u',', csv::Encoding::Utf8, false);
    EXPECT_EQ(reader.next(),
              std::optional<QStringList>(QStringList{QStringLiteral("\uFEFFa"), QStringLiteral("b")}));
    EXPECT_EQ(reader.line(), 2);
}

namespace {

// Records past the bound: the fault names the record's first line, or the line where a quote that never
// closes opened, whether the quote ends near the bound or far beyond it.
TEST(Csv, ARecordPastTheBoundIsAFault) {
    const QByteArray past(csv::maxRecordBytes + 1, 'x');
    const QByteArray longLines = QByteArray(1000, 'y').append('\n').repeated(1100); // over 1 MB
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 line;
        const char* what;
    } cases[] = {
        {"Unquoted", "a\r\nb\r\n" + past + "\r\nc\r\n", 3, "запись длиннее 1 МБ"},
        {"QuotedAndClosed", "a\r\n\"" + past + "\"\r\n", 2, "запись длиннее 1 МБ"},
        {"QuotedAndClosedFarOn", "a\r\n\"" + longLines + longLines + "\"\r\nb\r\n", 2, "запись длиннее 1 МБ"},
        {"QuoteNeverClosed", "a\r\nb\r\n\"" + longLines, 3, "кавычка не закрыта до конца файла"},
        {"DoubledQuotesDoNotCloseIt", "a\r\n\"" + longLines + "\"\"\r\n", 2,
         "кавычка не закрыта до конца файла"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readAll(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const csv::FormatError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.what_(), QString::fromUtf8(c.what));
        }
    }
    // A record of exactly the bound is read.
    const QByteArray most(csv::maxRecordBytes, 'x');
    EXPECT_EQ(readAll("a\r\n" + most + "\r\n").back(), QStringList{QString::fromLatin1(most)});
}

// A record past the bound ends the splitter's pieces: the last holds its first bytes, and says why.
TEST(Csv, TheSplitterCutsARecordPastTheBoundShort) {
    const QByteArray longLines = QByteArray(1000, 'y').append('\n').repeated(1100);
    const struct {
        const char* name;
        QByteArray bytes;
        csv::CutShort why;
    } cases[] = {
        {"Unquoted", "a\r\n" + QByteArray(csv::maxRecordBytes + 1, 'x'), csv::CutShort::Overlong},
        {"QuotedAndClosed", "a\r\n\"" + longLines + "\"\"\"\r\nb\r\n", csv::CutShort::Overlong},
        {"QuoteNeverClosed", "a\r\n\"" + longLines + "\"\"", csv::CutShort::QuoteLeftOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        csv::Splitter splitter(buffer);
        QByteArray joined;
        QByteArray last;
        for (QByteArray piece = splitter.next(100); !piece.isEmpty(); piece = splitter.next(100)) {
            joined += piece;
            last = piece;
        }
        EXPECT_EQ(joined, c.bytes.left(3 + csv::maxRecordBytes));
        EXPECT_EQ(splitter.cutShort(), c.why);
        // Read with that verdict, the piece gives the fault the whole file gives.
        QBuffer piece;
        piece.setData(last);
        piece.open(QIODevice::ReadOnly);
        csv::Reader reader(piece, u',', csv::Encoding::Utf8, false);
        reader.setCutShort(splitter.cutShort());
        try {
            while (reader.next()) {
            }
            ADD_FAILURE() << "no error";
        } catch (const csv::FormatError& error) {
            EXPECT_EQ(error.line(), 2); // the piece holds the first line as well
            EXPECT_EQ(error.what_(), QString::fromUtf8(c.why == csv::CutShort::Overlong
                                                           ? "запись длиннее 1 МБ"
                                                           : "кавычка не закрыта до конца файла"));
        }
    }
}

// Line numbers after many records whose quoted fields hold line ends of all three kinds.
TEST(Csv, LinesCountedForEveryKindOfLineEnd) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().constData());
        const QByteArray e(end);
        QByteArray bytes = "a,b" + e;
        for (int i = 0; i < 1000; ++i)
            bytes += "1,\"x" + e + "y" + e + "z\"" + e;
        bytes += "1,2\"" + e;
        try {
            readAll(bytes);
            ADD_FAILURE() << "no error";
        } catch (const csv::FormatError& error) {
            EXPECT_EQ(error.line(), 3002);
        }
    }
}

} // namespace

namespace {

// What a reader makes of `bytes`, read in chunks or whole: the records, or the fault where it stops, as
// one text; whole, with the fields made its own before the reader goes.
QString reading(const QByteArray& bytes, bool whole, bool startOfFile, csv::CutShort cutShort) {
    QString out;
    std::vector<QStringList> records;
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        csv::Reader reader(buffer, u',', csv::Encoding::Utf8, startOfFile);
        reader.setCutShort(cutShort);
        if (whole)
            reader.readWhole();
        try {
            while (std::optional<QStringList> record = reader.next()) {
                if (whole)
                    csv::ownFields(*record);
                records.push_back(*record);
            }
        } catch (const csv::FormatError& error) {
            out = QStringLiteral("fault %1:%2 %3\n").arg(error.line()).arg(error.field()).arg(error.what_());
        }
    }
    for (const QStringList& record : records)
        out += record.join(u'|') + u'\n';
    return out;
}

} // namespace

// Input read whole is decoded without the decoder where it is valid: the records, and the faults with
// their lines and fields, are those of the same input read in chunks, for text of every length of UTF-8
// character, a byte order mark, and each kind of byte that is no UTF-8, anywhere.
TEST(Csv, ReadWholeGivesWhatChunksGive) {
    const QByteArray pieces[] = {
        "a", "7", ",", "\r\n", "\n", "\r", "\"", "Хлор", "\xC2\xA0", "\xE2\x82\xAC", "\xEF\xBB\xBF",
        "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xEF\xBF\xBF", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF",
        // No UTF-8: a lone continuation, overlong forms, a surrogate, past U+10FFFF, a cut sequence, bytes
        // that never occur.
        "\x80", "\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xED\xA0\x80",
        "\xF4\x90\x80\x80", "\xE2\x82", "\xF0\x9F\x98", "\xC3", "\xF5\x80\x80\x80", "\xFF"};
    std::mt19937 random(20261226);
    for (int n = 0; n < 3000; ++n) {
        QByteArray bytes;
        const int count = int(random() % 12);
        for (int k = 0; k < count; ++k)
            bytes += pieces[random() % std::size(pieces)];
        const bool startOfFile = random() % 2 == 0;
        const csv::CutShort cutShort = random() % 4 == 0 ? csv::CutShort::Overlong : csv::CutShort::No;
        SCOPED_TRACE(bytes.toHex(' ').constData());
        EXPECT_EQ(reading(bytes, true, startOfFile, cutShort), reading(bytes, false, startOfFile, cutShort));
    }
}

// The writer encodes as Qt's own conversions do the text it lays out: UTF-8 with a surrogate without its
// other half as '?', and Windows-1251 with a character the code page lacks as '?'; quoting the fields that
// hold the separator, a quote or a line end.
TEST(Csv, WriterEncodesAsQtDoes) {
    const char16_t units[] = {u'a',   u'7',   u',',   u';',   u'"',   u'\r',  u'\n',  u' ',   u'Х',   u'ё',
                              0x20AC, 0x2116, 0x00A0, 0xFEFF, 0xFFFD, 0x4E2D, 0xD83D, 0xDE00, 0xDBFF, 0xDC00};
    std::mt19937 random(20261226);
    for (const csv::Encoding encoding : {csv::Encoding::Utf8, csv::Encoding::Windows1251})
        for (const char16_t separator : {u',', u';'})
            for (int n = 0; n < 500; ++n) {
                std::vector<QStringList> records(1 + random() % 3);
                QString laidOut;
                for (QStringList& record : records) {
                    const int fields = int(random() % 5);
                    for (int f = 0; f < fields; ++f) {
                        QString field;
                        for (int k = int(random() % 6); k > 0; --k)
                            field += QChar(units[random() % std::size(units)]);
                        record << field;
                        const bool quoted = field.contains(QChar(separator)) || field.contains(u'"') ||
                                            field.contains(u'\r') || field.contains(u'\n');
                        laidOut +=
                            (f > 0 ? QString(QChar(separator)) : QString()) +
                            (quoted ? u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"'
                                    : field);
                    }
                    laidOut += QStringLiteral("\r\n");
                }
                SCOPED_TRACE(laidOut.toStdString());
                EXPECT_EQ(writeAll(records, QChar(separator), encoding),
                          encoding == csv::Encoding::Utf8 ? laidOut.toUtf8() : text::toWindows1251(laidOut));
            }
}

// A number is written as showNumber shows it with the separator set when it is written, quoted where its
// decimal separator is the fields' own; a text beside it as a text.
TEST(Csv, WriterShowsNumbersWhereItWritesThem) {
    const csv::Field results[] = {csv::Field::number(0.0828f), QStringLiteral("Изотермия"),
                                  csv::Field::number(-1e20L),  csv::Field(),
                                  csv::Field::number(45.0),    csv::Field::number(0.1L)};
    const QChar before = text::decimalSeparator();
    for (const csv::Encoding encoding : {csv::Encoding::Utf8, csv::Encoding::Windows1251})
        for (const char16_t separator : {u',', u';'})
            for (const char16_t decimal : {u'.', u','}) {
                text::setDecimalSeparator(QChar(decimal));
                QStringList shown{QStringLiteral("1")};
                for (const csv::Field& field : results)
                    shown << field.shown();
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                {
                    csv::Writer writer(buffer, QChar(separator), encoding);
                    writer.write({QStringLiteral("1")}, results, std::size(results));
                }
                EXPECT_EQ(buffer.data(), writeAll({shown}, QChar(separator), encoding));
                if (separator == decimal) {
                    EXPECT_TRUE(buffer.data().contains(("\"" + shown[1] + "\"").toUtf8()))
                        << shown[1].toStdString();
                }
            }
    text::setDecimalSeparator(before);
}
