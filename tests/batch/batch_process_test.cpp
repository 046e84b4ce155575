// The program run as a process without a display: the batch mode's files and usage faults, the self-check.
#include "batch/self_check.h"
#include "text/TextFile.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode;
    QByteArray out;
    QString err;
};

Result runProgram(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZARN_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(30000));
    return {program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

const QByteArray header = "id,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud\r\n";
const QByteArray outHeader =
    "id,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud,class,qe1_t,qe2_t,qe_t,"
    "depth_km,actual_area_km2,possible_area_km2,angle_deg,approach_h,approach_min,duration_h,duration_min,"
    "losses_pct,error\r\n";

class BatchProcess : public ::testing::Test {
protected:
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(BatchProcess, BothSeparatorsBothEncodingsAndTheByteOrderMark) {
    const QByteArray row = "1,Хлор,10,1,20,0.05,1,ночь,ясно\r\n";
    const QByteArray result = "1,Хлор,10,1,20,0.05,1,ночь,ясно,Инверсия,1.80000007152557,5.57894706726074,,5,"
                              "2.02500009536743,39.2400016784668,180,,,1,29.884614944458,,\r\n";
    const Result plain =
        runProgram({QStringLiteral("--batch"), write("plain.csv", "\xEF\xBB\xBF" + header + row)});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(plain.out, outHeader + result);

    // Semicolons, decimal commas and Windows-1251, written to a file.
    QByteArray semicolons = QByteArray(header + row).replace(',', ';').replace("0.05", "0,05");
    QByteArray expected = QByteArray(outHeader + result).replace(',', ';').replace('.', ',');
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    const Result cp1251 = runProgram(
        {QStringLiteral("--batch"), write("cp1251.csv", text::toWindows1251(QString::fromUtf8(semicolons))),
         QStringLiteral("-o"), out, QStringLiteral("--separator"), QStringLiteral(";"),
         QStringLiteral("--decimal-comma"), QStringLiteral("--encoding"), QStringLiteral("cp1251")});
    EXPECT_EQ(cp1251.exitCode, 0) << cp1251.err.toStdString();
    EXPECT_EQ(cp1251.out, QByteArray());
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text::toWindows1251(QString::fromUtf8(expected)));
}

TEST_F(BatchProcess, ARowWithAnErrorEndsWithTwo) {
    const Result r = runProgram(
        {QStringLiteral("--batch"), write("bad.csv", header + "7,Хлор,10,-1,20,0.05,1,ночь,ясно\r\n")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.endsWith(",Скорость ветра не может быть меньше нуля! Повторите ввод!\r\n"))
        << r.out.toStdString();
}

TEST_F(BatchProcess, UsageAndFileFaults) {
    const QString missingColumn =
        write("nohours.csv", "substance,amount_t,wind_ms,temperature_c,layer_m\r\n");
    const QString shortLine = write("short.csv", header + "1,Хлор,10\r\n");
    const QString openQuote = write("quote.csv", header + "1,\"Хлор,10,1,20,0.05,1,ночь,ясно\r\n");
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString firstLine;
    } cases[] = {
        {"UnknownOption",
         {QStringLiteral("--frobnicate")},
         2,
         QStringLiteral("zarn: Неизвестный параметр «frobnicate».")},
        {"UnknownOptionInBatch",
         {QStringLiteral("--batch"), missingColumn, QStringLiteral("--frobnicate")},
         1,
         QStringLiteral("zarn: Неизвестный параметр «frobnicate».")},
        {"MissingFile",
         {QStringLiteral("--batch"), dir.filePath(QStringLiteral("none.csv"))},
         1,
         QStringLiteral("zarn: файл «%1» не найден").arg(dir.filePath(QStringLiteral("none.csv")))},
        {"NotARegularFile",
         {QStringLiteral("--batch"), dir.path()},
         1,
         QStringLiteral("zarn: «%1» не является обычным файлом").arg(dir.path())},
        {"MissingColumn",
         {QStringLiteral("--batch"), missingColumn},
         1,
         QStringLiteral("zarn: %1, строка 1: нет обязательного столбца hours").arg(missingColumn)},
        {"ShortLine",
         {QStringLiteral("--batch"), shortLine},
         1,
         QStringLiteral("zarn: %1, строка 2, столбец 4 (wind_ms): в строке полей: 3, в заголовке: 9")
             .arg(shortLine)},
        {"QuoteLeftOpen",
         {QStringLiteral("--batch"), openQuote},
         1,
         QStringLiteral("zarn: %1, строка 2, столбец 2 (substance): кавычка не закрыта до конца файла")
             .arg(openQuote)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = runProgram(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err.section(u'\n', 0, 0), c.firstLine);
    }
    // No output file is left by a run that ends in a fault.
    const QString out = dir.filePath(QStringLiteral("never.csv"));
    EXPECT_EQ(runProgram({QStringLiteral("--batch"), shortLine, QStringLiteral("-o"), out}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(out));
}

// Far into a file, past many blocks and quoted line ends, the first fault is named by its physical line,
// and a fault after it is not reached.
TEST_F(BatchProcess, AFaultFarIntoTheFileNamesItsLine) {
    QByteArray bytes = "id,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud,note\r\n";
    for (int i = 0; i < 4000; ++i)
        bytes += QByteArray::number(i) + ",Хлор,10,1,20,0.05,1,ночь,ясно,\"две\nстроки\"\r\n";
    bytes += "4000,Хлор,10\r\n4001,\"Хлор\r\n";
    const QString path = write("far.csv", bytes);
    const Result r = runProgram(
        {QStringLiteral("--batch"), path, QStringLiteral("-o"), dir.filePath(QStringLiteral("far.out"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.section(u'\n', 0, 0),
              QStringLiteral("zarn: %1, строка 8002, столбец 4 (wind_ms): в строке полей: 3, в заголовке: 10")
                  .arg(path));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("far.out"))));
}

TEST(ProgramOptions, HelpAndVersionOnStandardOutput) {
    const Result help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--batch"));
    const Result version = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("zarn 1.0\n"));
}

TEST(SelfCheck, PassesAndEndsWithItsCount) {
    const Result r = runProgram({QStringLiteral("--self-check")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    const int count = int(selfcheck::run(selfcheck::controlExamples()).size());
    EXPECT_EQ(lines.last(), QStringLiteral("%1 passed, 0 failed").arg(count));
}

TEST(SelfCheck, FailsWhenAnExpectedTextIsAltered) {
    std::vector<selfcheck::ControlExample> examples = selfcheck::controlExamples();
    examples.front().expected[1].text = "1.8";
    const std::vector<selfcheck::CheckLine> lines = selfcheck::run(examples);
    EXPECT_EQ(selfcheck::failures(lines), 1);
    EXPECT_FALSE(lines[1].ok);
    EXPECT_EQ(lines[1].obtained, QStringLiteral("1.80000007152557"));
    EXPECT_TRUE(selfcheck::report(lines).endsWith(QStringLiteral(" passed, 1 failed\n")));
    EXPECT_EQ(selfcheck::summary(lines),
              QStringLiteral("Пройдено: %1, не пройдено: 1").arg(lines.size() - 1));
}

} // namespace
