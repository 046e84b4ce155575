// The batch mode over a file of many blocks: the same bytes as each row or facility computed on its own.
#include "batch/batch.h"
#include "batch/command_line.h"
#include "batch/csv.h"

#include <QBuffer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <unistd.h>

namespace {

const QByteArray header =
    "id,facility,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud,"
    "class,distance_km,provision_pct,place,note\r\n";

class BatchBlocks : public ::testing::Test {
protected:
    // Runs the batch mode on `bytes`; the output file's bytes, or the exit code when it fails.
    QByteArray run(const QByteArray& bytes, int* exitCode) {
        const QString in = dir.filePath(QStringLiteral("in.csv"));
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QFile file(in);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QFile::remove(out);
        CommandLine line;
        line.mode = CommandLine::Batch;
        line.input = in;
        line.output = out;
        line.progress = false;
        *exitCode = batch::run(line);
        QFile result(out);
        EXPECT_TRUE(result.open(QIODevice::ReadOnly));
        return result.readAll();
    }
    // A test here runs the batch mode some fifteen hundred times, and each run syncs its output to the
    // disk: where the machine has a memory file system, the files go there and a sync costs nothing.
    static QString folderTemplate() {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        return memory.isDir() && memory.isWritable()
                   ? QStringLiteral("/dev/shm/zarn-batch-XXXXXX")
                   : QDir::tempPath() + QStringLiteral("/zarn-batch-XXXXXX");
    }
    QTemporaryDir dir{folderTemplate()};
};

// Single rows, some refused, and facilities of one to four substances, with quoted notes over several
// lines and lines that end in LF, CR LF or a CR alone.
std::vector<QByteArray> units(int count) {
    std::mt19937 rng(20261222);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // A facility's refusals name their lines, which differ when a facility stands alone: its entries are
    // substances of the list.
    const char* const substances[] = {"Хлор", "Фосген", "1", "7", "Сероводород", "Аммиак"};
    const char* const winds[] = {"1", "2", "3.5", "-1", "abc", ""};
    const char* const times[] = {"ночь", "утро", "день", "вечер"};
    const char* const clouds[] = {"ясно", "переменная", "сплошная"};
    const char* const notes[] = {"", "простая", "\"две\nстроки, с запятой\"", "\"кавычка \"\" внутри\""};
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::vector<QByteArray> list;
    for (int u = 0; u < count; ++u) {
        QByteArray unit;
        const QByteArray end = ends[pick(3)];
        if (pick(4) != 0) {
            unit = QByteArray::number(u) + ",," + substances[pick(6)] + "," +
                   QByteArray::number(1 + pick(80)) + "," + winds[pick(6)] + ",20,0.05," +
                   QByteArray::number(1 + pick(4)) + "," + times[pick(4)] + "," + clouds[pick(3)] + ",," +
                   (pick(2) ? QByteArray::number(1 + pick(9)) : QByteArray()) + "," +
                   (pick(2) ? "12.3,Открыто" : ",") + "," + notes[pick(4)] + end;
        } else {
            const QByteArray facility = "Объект " + QByteArray::number(u);
            for (int e = 0, entries = 1 + pick(4); e < entries; ++e)
                unit += QByteArray::number(u) + "," + facility + "," + substances[pick(5)] + "," +
                        QByteArray::number(1 + pick(50)) + "," +
                        (e == 0 ? "2,20,0.05,1,,,Изотермия" : ",,0.05,,,,") + ",,,," + notes[pick(4)] + end;
        }
        list.push_back(unit);
    }
    return list;
}

TEST_F(BatchBlocks, ManyBlocksGiveTheBytesOfEachRowOnItsOwn) {
    const std::vector<QByteArray> all = units(1500);
    QByteArray file = header;
    QByteArray expected;
    int anyError = 0;
    for (const QByteArray& unit : all) {
        file += unit;
        int code = 0;
        const QByteArray alone = run(header + unit, &code);
        ASSERT_NE(code, 1) << unit.toStdString();
        anyError = std::max(anyError, code);
        const qsizetype headerEnd = alone.indexOf("\r\n") + 2;
        if (expected.isEmpty())
            expected = alone.left(headerEnd);
        expected += alone.mid(headerEnd);
    }
    ASSERT_GT(file.size(), 20 * 8192);
    int code = 0;
    EXPECT_EQ(run(file, &code), expected);
    EXPECT_EQ(code, anyError);
    EXPECT_EQ(code, 2);
}

// A refusal names the physical line of its row, however many blocks, quoted line ends and lone CRs precede
// it.
TEST_F(BatchBlocks, RefusalsNameTheirLinesAfterManyBlocks) {
    QByteArray file = header;
    for (const QByteArray& unit : units(1500))
        file += unit;
    // A line ends at each LF and at each CR outside quotes that no LF follows; the notes hold only LFs.
    qint64 line = 1 + file.count('\n');
    for (qsizetype i = 0; i < file.size(); ++i)
        if (file[i] == '\r' && (i + 1 == file.size() || file[i + 1] != '\n'))
            ++line;
    file += "9,Последний,Хлор,10,2,20,0.05,1,,,Изотермия,,,,\r\n9,Последний,Аммиак,10,,,0.05,,,,,,,,\r\n";
    int code = 0;
    const QByteArray out = run(file, &code);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(out.endsWith(
        QStringLiteral(",\"строка %1: Нет такого вещества в списке: «Аммиак»; ближайшие: «Аммиак под давл.», "
                       "«Аммиак изотермич.»\"\r\n")
            .arg(line + 1)
            .toUtf8()))
        << out.right(200).toStdString();
}

// The input's class column holds the class each row was computed with; no second one is appended.
TEST_F(BatchBlocks, TheClassStandsInOneColumn) {
    int code = 0;
    const QByteArray out = run(header + "1,,хлор,10,1,20,0.05,1,ночь,ясно,Конвекция,,,,\r\n"
                                        "2,Склад,Хлор,10,2,20,0.05,1,,,Изотермия,,,,\r\n",
                               &code);
    EXPECT_EQ(code, 0) << out.toStdString();
    const QList<QByteArray> lines = out.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].count(",class,"), 1) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(",class\r")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith(header.left(header.size() - 2) + ",qe1_t,")) << lines[0].toStdString();
    // The single row's class is the one its weather decided, its substance as the list spells it.
    EXPECT_TRUE(lines[1].startsWith("1,,Хлор,10,1,20,0.05,1,ночь,ясно,Инверсия,,,,,1.80000007152557,"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("2,Склад,Хлор,10,2,20,0.05,1,,,Изотермия,,,,,,,"))
        << lines[2].toStdString();
}

// The records of a batch output, the header left out.
std::vector<QStringList> records(const QByteArray& output) {
    QBuffer buffer;
    buffer.setData(output);
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer, u',', csv::Encoding::Utf8);
    reader.next();
    std::vector<QStringList> out;
    while (const std::optional<QStringList> record = reader.next())
        out.push_back(*record);
    return out;
}

// A facility whose rows come again after other rows is refused there, whether its first rows stand in the
// same block, a block before or many blocks before; every other row is computed as before.
TEST_F(BatchBlocks, AFacilityNamedAgainAfterOtherRowsIsRefusedInAnyBlock) {
    for (const int count : {12, 1500}) {
        QByteArray once;
        for (const QByteArray& unit : units(count))
            once += unit;
        int code = 0;
        const std::vector<QStringList> first = records(run(header + once, &code));
        const std::vector<QStringList> both = records(run(header + once + once, &code));
        EXPECT_EQ(code, 2);
        ASSERT_EQ(both.size(), 2 * first.size());
        int refused = 0;
        for (size_t i = 0; i < first.size(); ++i) {
            const QStringList& again = both[first.size() + i];
            EXPECT_EQ(both[i], first[i]);
            if (first[i][1].isEmpty()) {
                EXPECT_EQ(again, first[i]);
                continue;
            }
            ++refused;
            // Its input fields, but for the class it was not computed with; no results; the refusal.
            QStringList refusal = first[i];
            for (qsizetype c = 15; c < refusal.size(); ++c)
                refusal[c].clear();
            refusal[10].clear();
            refusal.back() = QStringLiteral("строки объекта «%1» идут не подряд: объект уже рассчитан выше")
                                 .arg(first[i][1]);
            EXPECT_EQ(again.join(u'|').toStdString(), refusal.join(u'|').toStdString());
        }
        EXPECT_GT(refused, count / 8);
    }
}

// A facility named again is refused while no more than 49 152 other facilities came between, and is
// computed as one of its own once 98 304 did: the names kept are bounded, not the file.
TEST_F(BatchBlocks, TheNamesOfTheLastFacilitiesAreKnown) {
    const auto row = [](const QByteArray& id, const QByteArray& facility) {
        return id + "," + facility + ",Хлор,10,1,20,0.05,1,,,Инверсия,,,,\r\n";
    };
    for (const auto& [between, refused] : {std::pair{49152, true}, std::pair{98304, false}}) {
        QByteArray file = header + row("first", "Склад");
        for (int i = 1; i <= between; ++i)
            file += row(QByteArray::number(i), "Объект " + QByteArray::number(i));
        file += row("again", "Склад");
        int code = 0;
        const std::vector<QStringList> out = records(run(file, &code));
        ASSERT_EQ(out.size(), size_t(between) + 2);
        EXPECT_EQ(out.back().back(),
                  refused ? QStringLiteral("строки объекта «Склад» идут не подряд: объект уже рассчитан выше")
                          : QString())
            << between;
        // Computed again, it has the results of its first rows, which are the same.
        if (!refused) {
            EXPECT_EQ(out.back().mid(15), out.front().mid(15));
        }
        EXPECT_EQ(code, refused ? 2 : 0);
    }
}

// The rows at whose ids the row hook throws, and what it throws.
enum class Thrown { RuntimeError, OutOfMemory, NoException };
std::set<QString> throwingIds;
Thrown thrown = Thrown::RuntimeError;

void throwAtIds(const batch::Scenario& row, qint64) {
    if (throwingIds.count(row.id) == 0)
        return;
    switch (thrown) {
    case Thrown::RuntimeError:
        throw std::runtime_error("broken");
    case Thrown::OutOfMemory:
        throw std::bad_alloc();
    case Thrown::NoException:
        throw 7;
    }
}

// A fault of the program itself while a worker computes a row (not a refusal of its inputs) ends the run
// as a fault: exit code 1, the first such row's line and the reason named in Russian, the older output
// left byte for byte and no other file left behind.
TEST_F(BatchBlocks, AFaultOfTheProgramInAWorkerEndsTheRunAndWritesNothing) {
    // Single rows, one a line, and a facility from line 2 002 to 2 012: row `id` stands on line id + 1,
    // some blocks into the file.
    QByteArray file = header;
    for (int id = 1; id <= 3000; ++id)
        file += QByteArray::number(id) + (id > 2000 && id <= 2011 ? ",Склад," : ",,") +
                "Хлор,10,1,20,0.05,1,ночь,ясно,Инверсия,,,,\n";
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    QFile input(in);
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(file);
    input.close();
    struct Case {
        std::set<QString> ids;
        Thrown what;
        int line;
        QString reason;
    };
    const Case cases[] = {
        {{QStringLiteral("2500")},
         Thrown::RuntimeError,
         2501,
         QStringLiteral("внутренняя ошибка программы (broken)")},
        {{QStringLiteral("2900"), QStringLiteral("1700")},
         Thrown::OutOfMemory,
         1701,
         QStringLiteral("не хватает памяти")},
        {{QStringLiteral("2005")}, Thrown::NoException, 2006, QStringLiteral("внутренняя ошибка программы")},
        {{QStringLiteral("1")},
         Thrown::RuntimeError,
         2,
         QStringLiteral("внутренняя ошибка программы (broken)")},
    };
    struct Unhook {
        ~Unhook() { batch::setRowHook(nullptr); }
    } unhook;
    batch::setRowHook(throwAtIds);
    for (const Case& c : cases) {
        throwingIds = c.ids;
        thrown = c.what;
        QFile older(out);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
        older.write("older\n");
        older.close();
        CommandLine line;
        line.mode = CommandLine::Batch;
        line.input = in;
        line.output = out;
        line.progress = false;
        // Standard error, caught in a file while the run writes to it.
        QTemporaryFile errors;
        ASSERT_TRUE(errors.open());
        std::fflush(stderr);
        const int savedError = ::dup(STDERR_FILENO);
        ::dup2(errors.handle(), STDERR_FILENO);
        const int code = batch::run(line);
        std::fflush(stderr);
        ::dup2(savedError, STDERR_FILENO);
        ::close(savedError);
        errors.seek(0);
        EXPECT_EQ(code, 1) << c.line;
        EXPECT_EQ(QString::fromUtf8(errors.readAll()),
                  QStringLiteral("zarn: %1, строка %2: строка не рассчитана: %3\n")
                      .arg(in)
                      .arg(c.line)
                      .arg(c.reason));
        QFile result(out);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll(), QByteArray("older\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("in.csv"), QStringLiteral("out.csv")}));
    }
}

} // namespace
