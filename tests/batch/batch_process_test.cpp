// The program run as a process without a display: the batch mode's files and usage faults, the self-check.
#include "batch/self_check.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Runs the built program as a child process and checks what a caller sees: the exit code, the
// exact bytes on standard output, the text on standard error and the files left behind. The
// `BatchProcess` tests put their input in a temporary folder with `write`, pass its path to
// `runProgram` and compare the `Result`. In batch mode 0 means every row was computed, 2 that some
// row was refused, and 1 that the run itself failed. The last tests need no input file, and two of
// them also call the self-check functions inside the test process, to compare with the program's
// own count or to alter an expected text.
struct Result {
    int exitCode;
    QByteArray out;
    QString err;
};

// `prepare` runs in the child before the program starts; `standardOutput` names where its output goes.
Result runProgram(const QStringList& arguments, const std::function<void()>& prepare = {},
                  const QString& standardOutput = QString()) {
    // The child inherits the environment except for these three variables, so it can find neither
    // a display of the desktop session nor a Qt platform plugin picked for the test run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(env);
    // The modifier runs in the forked child before exec, so a limit or a closed descriptor set
    // there touches the child alone. Only async-signal-safe calls belong in it.
    if (prepare)
        program.setChildProcessModifier(prepare);
    // With the output redirected to a file, `QProcess` has nothing to read from it, and `out` in
    // the result stays empty.
    if (!standardOutput.isEmpty())
        program.setStandardOutputFile(standardOutput);
    program.start(QStringLiteral(ZARN_PROGRAM), arguments);
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and does not compile in
    // a function that returns a `Result`.
    EXPECT_TRUE(program.waitForFinished(30000));
    return {program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

// Nine columns and no `class`, so the output appends that column itself. The tests below count on
// this number: a short row is reported against "в заголовке: 9".
const QByteArray header = "id,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud\r\n";
// The nine input columns as they came, then 14 more: `class`, twelve results and `error`, which is
// last, so that a refusal's text ends its row.
const QByteArray outHeader =
    "id,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud,class,qe1_t,qe2_t,qe_t,"
    "depth_km,actual_area_km2,possible_area_km2,angle_deg,approach_h,approach_min,duration_h,duration_min,"
    "losses_pct,error\r\n";

class BatchProcess : public ::testing::Test {
protected:
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        // `file` is closed, and so flushed, when it goes out of scope on return; the child then
        // reads the whole content. WriteOnly truncates, so a test may write the same name again in
        // a loop.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // GoogleTest builds a new fixture for each test, so each has an empty folder of its own,
    // removed with its files afterwards. The tests that list the whole folder rely on this.
    QTemporaryDir dir;
};

TEST_F(BatchProcess, BothSeparatorsBothEncodingsAndTheByteOrderMark) {
    const QByteArray row = "1,Хлор,10,1,20,0.05,1,ночь,ясно\r\n";
    // The empty fields are part of the expected bytes: `qe_t`, the two approach times,
    // `losses_pct` and `error` have no value for this row.
    const QByteArray result = "1,Хлор,10,1,20,0.05,1,ночь,ясно,Инверсия,1.80000007152557,5.57894706726074,,5,"
                              "2.02500009536743,39.2400016784668,180,,,1,29.884614944458,,\r\n";
    // The byte order mark must neither become part of the first column's name nor reach the
    // output: the expected header begins with a plain `id`.
    const Result plain =
        runProgram({QStringLiteral("--batch"), write("plain.csv", "\xEF\xBB\xBF" + header + row)});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(plain.out, outHeader + result);

    // Semicolons, decimal commas and Windows-1251, written to a file.
    QByteArray semicolons = QByteArray(header + row).replace(',', ';').replace("0.05", "0,05");
    // The commas have to go first: replacing the points first would make decimal commas, which the
    // second step would then turn into semicolons.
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
    // The refused row is still written, its message in the last column. The message holds no
    // comma, so it stands there without quotes.
    const Result r = runProgram(
        {QStringLiteral("--batch"), write("bad.csv", header + "7,Хлор,10,-1,20,0.05,1,ночь,ясно\r\n")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.endsWith(",Скорость ветра не может быть меньше нуля! Повторите ввод!\r\n"))
        << r.out.toStdString();
}

TEST_F(BatchProcess, UsageAndFileFaults) {
    // `id`, `time_of_day` and `cloud` are absent here as well, yet the fault names `hours`, the
    // required one.
    const QString missingColumn =
        write("nohours.csv", "substance,amount_t,wind_ms,temperature_c,layer_m\r\n");
    // Three fields cover `id`, `substance` and `amount_t`; the column named is the first one
    // without a field, number 4, `wind_ms`.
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
        // Only the first line is compared; whatever the program prints after it is left open.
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

// A disk that takes no more than a few bytes: files past the size limit are refused as on a full disk.
void fileSizeLimit() {
    // The limit holds for regular files and not for pipes, so the child's message on standard
    // error still arrives in full.
    const rlimit limit{600, 600};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Without this the signal's default action would kill the child at the first write past the
    // limit. Ignored, it lets the write fail with an error the program can report, and an ignored
    // signal stays ignored across exec.
    std::signal(SIGXFSZ, SIG_IGN);
}

// An output that cannot be written whole is not written at all, and the run ends in 1 naming the file
// and the reason; an older file stays as it was, byte for byte.
TEST_F(BatchProcess, AnOutputNotWrittenWholeIsNotWrittenAtAll) {
    // Twenty rows are already more than 600 bytes as input, and the output repeats them with their
    // results, so it cannot fit under the limit.
    QByteArray rows = header;
    for (int i = 0; i < 20; ++i)
        rows += QByteArray::number(i) + ",Хлор,10,1,20,0.05,1,ночь,ясно\r\n";
    const QString in = write("in.csv", rows);
    for (const int kept : {0, 1}) {
        SCOPED_TRACE(kept);
        const QString out = dir.filePath(QStringLiteral("out%1.csv").arg(kept));
        if (kept)
            write("out1.csv", "старые результаты\n");
        const Result r =
            runProgram({QStringLiteral("--batch"), in, QStringLiteral("-o"), out}, fileSizeLimit);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  QStringLiteral("zarn: не удаётся записать файл «%1»: файл слишком велик\n").arg(out));
        QFile file(out);
        EXPECT_EQ(file.exists(), bool(kept));
        if (kept) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("старые результаты\n"));
        }
    }
    // The two files are `in.csv` and the older `out1.csv`; `out0.csv` must not have come into
    // being.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "a temporary file is left";

    // Standard output that takes nothing: a small output fails as well.
    const Result full = runProgram(
        {QStringLiteral("--batch"), write("one.csv", header + "1,Хлор,10,1,20,0.05,1,ночь,ясно\r\n")}, {},
        QStringLiteral("/dev/full"));
    // Every write to `/dev/full` fails for want of space. One row may fit in a buffer, in which
    // case the failure shows only when the buffer is flushed, and the exit code must reflect that
    // too.
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, QStringLiteral("zarn: не удаётся записать стандартный вывод: нет места на диске\n"));

    // Standard output closed.
    const Result closed = runProgram({QStringLiteral("--batch"), in}, [] { ::close(STDOUT_FILENO); });
    EXPECT_EQ(closed.exitCode, 1);
    // Only the start is compared, so the system's reason after the colon may vary.
    EXPECT_TRUE(closed.err.startsWith(QStringLiteral("zarn: не удаётся записать стандартный вывод: ")))
        << closed.err.toStdString();
}

// The input named as the output, by its own path or through a link, is refused before anything is read,
// and stays as it was.
TEST_F(BatchProcess, TheInputIsNeverItsOwnOutput) {
    const QByteArray rows = header + "1,Хлор,10,1,20,0.05,1,ночь,ясно\r\n";
    const QString in = write("in.csv", rows);
    const QString symbolic = dir.filePath(QStringLiteral("symbolic.csv"));
    const QString hard = dir.filePath(QStringLiteral("hard.csv"));
    ASSERT_TRUE(QFile::link(in, symbolic));
    // A hard link has a path of its own that resolves to nothing else, so comparing resolved paths
    // would not reveal it as the input; the identity of the file itself has to be compared.
    ASSERT_EQ(::link(QFile::encodeName(in).constData(), QFile::encodeName(hard).constData()), 0);
    for (const QString& out : {in, symbolic, hard, dir.filePath(QStringLiteral("./in.csv"))}) {
        SCOPED_TRACE(out.toStdString());
        const Result r = runProgram({QStringLiteral("--batch"), in, QStringLiteral("-o"), out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.section(u'\n', 0, 0),
                  QStringLiteral("zarn: файл результатов «%1» — это входной файл «%2»").arg(out, in));
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), rows);
    }
}

// Faults of the file past the record bound, and in files whose lines end in a CR alone.
TEST_F(BatchProcess, FaultsOfLongRecordsAndOfCarriageReturns) {
    const QByteArray row = "1,Хлор,10,1,20,0.05,1,ночь,ясно\r\n";
    // 2100 lines of 1001 bytes make 2 102 100 bytes, past the 1 MB bound on a record.
    const QByteArray filler = QByteArray(1000, 'y').append('\n').repeated(2100); // over 2 MB, no quote
    QByteArray carriageReturns =
        "id,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud,note\r";
    for (int i = 0; i < 1000; ++i)
        carriageReturns += QByteArray::number(i) + ",Хлор,10,1,20,0.05,1,ночь,ясно,\"три\rстроки\rв поле\"\r";
    carriageReturns += "1000,Хлор,10\r";
    const struct {
        const char* name;
        QByteArray bytes;
        QString fault;
    } cases[] = {
        {"StrayQuoteBeforeMuchText", header + "1,Хл\"ор,10\r\n" + filler,
         QStringLiteral("строка 2, столбец 2 (substance): кавычка внутри поля без кавычек")},
        {"QuoteLeftOpenBeforeMuchText", header + row + "2,\"Хлор,10\r\n" + filler,
         QStringLiteral("строка 3, столбец 2 (substance): кавычка не закрыта до конца файла")},
        {"LongRecord", header + row + row + "3,\"" + filler + "\",10,1,20,0.05,1,ночь,ясно\r\n",
         QStringLiteral("строка 4, столбец 2 (substance): запись длиннее 1 МБ")},
        {"LongHeader", "\r\n\r\n" + QByteArray(3 << 20, 'a') + "\r\n",
         QStringLiteral("строка 3, столбец 1: запись длиннее 1 МБ")},
        {"CarriageReturnsAlone", carriageReturns,
         QStringLiteral("строка 3002, столбец 4 (wind_ms): в строке полей: 3, в заголовке: 10")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write("long.csv", c.bytes);
        const QString out = dir.filePath(QStringLiteral("long.out"));
        const Result r = runProgram({QStringLiteral("--batch"), path, QStringLiteral("-o"), out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.section(u'\n', 0, 0).toStdString(),
                  (QStringLiteral("zarn: %1, ").arg(path) + c.fault).toStdString());
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Blank lines before the header are skipped, and a control character makes a number field no number: its
// row ends as one with a letter in its place.
TEST_F(BatchProcess, BlankLinesBeforeTheHeaderAndControlCharactersInNumbers) {
    // The length 5 is given because the bytes hold a NUL, at which a plain C string would end.
    // Rows 1 and 3 spoil the amount, rows 2 and 4 the wind speed, one of each pair by a control
    // character and the other by a letter.
    const QByteArray rows =
        QByteArray("1,Хлор,10,1,20,0.05,1,ночь,ясно\r\n").replace(",10,", QByteArray(",10\0,", 5)) +
        "2,Хлор,10,1\t,20,0.05,1,ночь,ясно\r\n"
        "3,Хлор,10x,1,20,0.05,1,ночь,ясно\r\n"
        "4,Хлор,10,1x,20,0.05,1,ночь,ясно\r\n";
    const Result r = runProgram(
        {QStringLiteral("--batch"), write("blank.csv", QByteArray("\r\n").repeated(20000) + header + rows)});
    EXPECT_EQ(r.exitCode, 2);
    const QList<QByteArray> lines = r.out.split('\n');
    // The header, four rows and the empty piece after the last LF.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0] + '\n', outHeader);
    // Takes what follows the last input column, since the ids and the spoiled fields differ
    // between the rows compared. The 13 commas expected below are the empty `class` and twelve
    // results before the error.
    const auto results = [&](int i) {
        return QString::fromUtf8(lines[i]).section(QStringLiteral("ясно,"), 1).toStdString();
    };
    EXPECT_EQ(results(1), results(3));
    EXPECT_EQ(results(2), results(4));
    EXPECT_TRUE(
        QString::fromStdString(results(1)).startsWith(QStringLiteral(",,,,,,,,,,,,,\"Неправильный ввод")))
        << results(1);
}

// A facility's output row: a column its entries give alike or leave empty keeps the first entry's text,
// one where they differ lists every entry's text, the empty ones too.
TEST_F(BatchProcess, AFacilityRowListsTheColumnsItsEntriesDifferIn) {
    const QByteArray rows =
        "id,facility,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud,class,note\n"
        "1,A,Хлор,10,1,20,0.05,1,,,Инверсия,a\n"
        "1,A,Хлор,20,,,0.05,,,,,\n"
        "1,A,Хлор,10,,,0.05,,,,,a\n"
        "1,A,Хлор,10,,,0.05,,,,,b\n";
    const Result r = runProgram({QStringLiteral("--batch"), write("facility.csv", rows)});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.split('\n');
    // Four entries give one output row, between the header and the empty piece after the last LF.
    // In that row the wind, given by the first entry alone, stays `1`, while the amounts are
    // listed in order with their repeats.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("1,A,Хлор,10; 20; 10; 10,1,20,0.05,1,,,Инверсия,a; ; a; b,"))
        << lines[1].toStdString();
}

TEST(ProgramOptions, VersionWithABatchIsAUsageFault) {
    // `x.csv` is not created by this test: the clash of options is what gets reported, not a file
    // that cannot be found.
    const Result r =
        runProgram({QStringLiteral("--version"), QStringLiteral("--batch"), QStringLiteral("x.csv")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_EQ(r.err.section(u'\n', 0, 0),
              QStringLiteral("zarn: Параметры --batch и --version несовместимы."));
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
    // The count is taken from the same examples run in this process, so adding an example needs no
    // change here.
    const int count = int(selfcheck::run(selfcheck::controlExamples()).size());
    EXPECT_EQ(lines.last(), QStringLiteral("%1 passed, 0 failed").arg(count));
}

TEST(SelfCheck, FailsWhenAnExpectedTextIsAltered) {
    std::vector<selfcheck::ControlExample> examples = selfcheck::controlExamples();
    // The texts are compared as written, not as nearby numbers: `1.8` differs from
    // `1.80000007152557` and must fail. The check lines follow the order of the expected texts, so
    // entry 1 of the first example is `lines[1]`.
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
