// The batch mode: every row of a CSV file run through fresh road objects, streamed to the output.
#include "app/batch.h"

#include "app/csv.h"
#include "platform/NumberText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <unistd.h>

namespace batch {

namespace {

// Computes a CSV file row by row and writes each input row's fields with its results appended. A
// row without a facility is computed and written at once; neighbouring rows naming the same
// facility are gathered and give one output row when the name changes or the input ends. A fault
// of the file itself stops the run with code 1, while errors of single rows go into their error
// column and make the code 2. A named output file is replaced only by the commit after the last
// row.
void printError(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

// Rows done, the share of the input read and the rate, on one line of standard error.
class Progress {
public:
    Progress(bool on, const QFile& input) : m_on(on), m_input(input) { m_clock.start(); }
    void row() {
        ++m_rows;
        // The clock is read once in 1024 rows, to keep the row loop cheap, and a line follows the
        // previous one by 250 ms or more.
        if (m_on && (m_rows & 1023) == 0 && m_clock.elapsed() - m_shown >= 250)
            show(false);
    }
    void finish() {
        if (m_on)
            show(true);
    }

private:
    void show(bool last) {
        m_shown = m_clock.elapsed();
        const qint64 size = m_input.size();
        // The last line says 100 outright, and so does an input with no size, which would
        // otherwise divide by zero. A position of 512 in 2048 bytes gives 25.
        const int percent = last || size <= 0 ? 100 : int(100 * m_input.pos() / size);
        // At least one millisecond, so that a very short run does not divide by zero: 1024 rows in
        // 250 ms give 4096 rows a second.
        const double seconds = std::max<qint64>(m_shown, 1) / 1000.0;
        // The carriage return writes over the previous line; only the last one ends with a
        // newline.
        const QString text = QStringLiteral("\rСтрок: %1 (%2 %), %3 строк/с")
                                 .arg(m_rows)
                                 .arg(percent)
                                 .arg(qint64(double(m_rows) / seconds));
        std::fputs((text + (last ? QStringLiteral("\n") : QString())).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }

    bool m_on;
    const QFile& m_input;
    QElapsedTimer m_clock;
    qint64 m_rows = 0;
    qint64 m_shown = 0;
};

// The output row of a facility: a column that its entries give alike or leave empty keeps the first
// entry's text; one where they differ lists every entry's text.
QStringList facilityFields(const std::vector<QStringList>& records) {
    // Needs at least one record, and all of the same length; rows() ensures both by checking each
    // record against the header and endFacility() by returning when there are no entries.
    QStringList fields = records.front();
    for (int c = 0; c < fields.size(); ++c) {
        QStringList texts;
        bool alike = true;
        for (const QStringList& record : records) {
            texts << record[c];
            // Each text is compared with the first entry's, and an empty one never counts as
            // different: "5", "", "5" stays "5", while "5", "", "7" becomes "5; ; 7", the gap
            // keeping each text at its entry's place.
            alike = alike && (record[c].isEmpty() || record[c] == fields[c]);
        }
        if (!alike)
            fields[c] = texts.join(QStringLiteral("; "));
    }
    return fields;
}

// One pass over the input, with the facility still being gathered as its state. It keeps
// references to the command line, the input and the output, which must outlive it.
class Run {
public:
    Run(const CommandLine& line, QFile& input, QIODevice& output)
        : m_line(line), m_input(input), m_reader(input, line.separator, line.encoding),
          m_writer(output, line.separator, line.encoding),
          m_progress(line.progress.value_or(isatty(fileno(stderr)) != 0), input) {}

    // Throws csv::FormatError, HeaderError or a FileFault text.
    void rows() {
        const std::optional<QStringList> names = m_reader.next();
        if (!names)
            throw FileFault{1, 0, QStringLiteral("нет строки заголовка")};
        try {
            m_header.emplace(*names);
        } catch (const HeaderError& error) {
            // A header error carries no place of its own here, so it is turned into a fault at the
            // header's line, with 0 for no particular column.
            throw FileFault{m_reader.recordLine(), 0, error.text()};
        }
        m_writer.write(m_header->names() + resultNames());

        while (const std::optional<QStringList> record = m_reader.next()) {
            const qint64 line = m_reader.recordLine();
            if (record->size() != m_header->size()) {
                // The first column, counted from 1, that is missing or one too many: 5 fields
                // under a header of 7 point to column 6, and 9 fields to column 8.
                const int field = int(std::min(record->size(), qsizetype(m_header->size())) + 1);
                throw FileFault{line, field,
                                QStringLiteral("в строке полей: %1, в заголовке: %2")
                                    .arg(record->size())
                                    .arg(m_header->size())};
            }
            const Scenario row = readScenario(*m_header, *record);
            // The gathered facility must be written before this row is handled, so that the output
            // keeps the input's order. Rows A, A, B, a single one and A give four writes before
            // the end, no: the last A waits for endFacility() after the loop.
            if (row.facility.isEmpty() || row.facility != m_facility)
                endFacility();
            if (row.facility.isEmpty()) {
                write(*record, runSingle(row));
                m_progress.row();
                continue;
            }
            m_facility = row.facility;
            m_entries.push_back(row);
            m_records.push_back(*record);
            m_lines.push_back(line);
            m_progress.row();
        }
        // No further row follows to close the last facility.
        endFacility();
        m_progress.finish();
        // The empty text tells run() that the output failed, not the input.
        if (!m_writer.flush())
            throw FileFault{0, 0, QString()};
    }

    bool anyError() const { return m_anyError; }

    // A fault that ends the whole run. A field of 0 means no particular column, and an empty text
    // means that the output could not be written.
    struct FileFault {
        qint64 line;
        int field;
        QString text;
    };

    // Empty while no header has been read, as when the first line itself is malformed; the message
    // then gives the column's number alone.
    QString fieldName(int field) const { return m_header ? m_header->nameOf(field) : QString(); }

private:
    void endFacility() {
        if (m_entries.empty())
            return;
        Outcome outcome;
        // A name that comes back after other rows gets one output row with an error and is not
        // computed, since a second total would cover only part of the facility.
        if (m_finished.contains(m_facility)) {
            // A facility is one run of rows: its total cannot be reopened once written.
            outcome.errors << QStringLiteral("строки объекта «%1» идут не подряд: объект уже рассчитан выше")
                                  .arg(m_facility);
        } else {
            outcome = runFacility(m_entries, m_lines);
            m_finished.insert(m_facility);
        }
        write(facilityFields(m_records), outcome);
        m_entries.clear();
        m_records.clear();
        m_lines.clear();
        // Cleared so that the same name after a single row starts a new group, which the check of
        // finished names then catches.
        m_facility.clear();
    }

    void write(const QStringList& fields, Outcome outcome) {
        // The errors must be in their column before the results are copied out below. They also
        // set the flag behind exit code 2.
        outcome.results[Error] = outcome.errors.join(QStringLiteral(" | "));
        m_anyError = m_anyError || !outcome.errors.isEmpty();
        QStringList out = fields;
        for (const QString& result : outcome.results)
            out << result;
        m_writer.write(out);
    }

    const CommandLine& m_line;
    QFile& m_input;
    csv::Reader m_reader;
    csv::Writer m_writer;
    Progress m_progress;
    std::optional<Header> m_header;
    bool m_anyError = false;
    QString m_facility;
    std::vector<Scenario> m_entries;
    // Runs parallel to m_entries and m_lines: the same index is the same input row, and the three
    // are filled and cleared together.
    std::vector<QStringList> m_records;
    std::vector<qint64> m_lines;
    QSet<QString> m_finished;
};

} // namespace

int run(const CommandLine& line) {
    // Set before the first row is read or written, as the setting is not passed to the reader or
    // the writer.
    platform::setDecimalSeparator(line.decimalComma ? u',' : u'.');
    const QString inputName = line.input;
    const QFileInfo inputInfo(inputName);
    if (!inputInfo.exists()) {
        printError(QStringLiteral("zarn: файл «%1» не найден").arg(inputName));
        return 1;
    }
    if (!inputInfo.isFile()) {
        printError(QStringLiteral("zarn: «%1» не является обычным файлом").arg(inputName));
        return 1;
    }
    QFile input(inputName);
    if (!input.open(QIODevice::ReadOnly)) {
        printError(
            QStringLiteral("zarn: не удаётся открыть файл «%1»: %2").arg(inputName, input.errorString()));
        return 1;
    }

    // Opened only when an output name is given; until commit() the rows go to a temporary file and
    // an existing target stays as it was.
    QSaveFile saved(line.output);
    QFile standardOutput;
    QIODevice* output = &standardOutput;
    if (!line.output.isEmpty()) {
        const QFileInfo outputInfo(line.output);
        if (outputInfo.exists() && !outputInfo.isFile()) {
            printError(QStringLiteral("zarn: «%1» не является обычным файлом").arg(line.output));
            return 1;
        }
        if (!saved.open(QIODevice::WriteOnly)) {
            printError(QStringLiteral("zarn: не удаётся создать файл «%1»: %2")
                           .arg(line.output, saved.errorString()));
            return 1;
        }
        output = &saved;
    } else {
        standardOutput.open(stdout, QIODevice::WriteOnly);
    }

    const QString outputName = line.output.isEmpty() ? QStringLiteral("стандартный вывод") : line.output;
    Run batchRun(line, input, *output);
    // Reports a fault of the input with its place, drops the unfinished output file and gives the
    // exit code. Rows already sent to standard output cannot be taken back.
    const auto fault = [&](qint64 at, int field, const QString& text) {
        QString where = QStringLiteral("zarn: %1, строка %2").arg(inputName).arg(at);
        if (field > 0) {
            const QString name = batchRun.fieldName(field);
            where += name.isEmpty() ? QStringLiteral(", столбец %1").arg(field)
                                    : QStringLiteral(", столбец %1 (%2)").arg(field).arg(name);
        }
        printError(where + QStringLiteral(": ") + text);
        if (!line.output.isEmpty())
            saved.cancelWriting();
        return 1;
    };
    try {
        batchRun.rows();
    } catch (const csv::FormatError& error) {
        return fault(error.line(), error.field(), error.what_());
    } catch (const Run::FileFault& error) {
        if (error.text.isEmpty()) {
            printError(QStringLiteral("zarn: не удаётся записать %1").arg(outputName));
            if (!line.output.isEmpty())
                saved.cancelWriting();
            return 1;
        }
        return fault(error.line, error.field, error.text);
    }
    if (!line.output.isEmpty() && !saved.commit()) {
        printError(
            QStringLiteral("zarn: не удаётся записать файл «%1»: %2").arg(line.output, saved.errorString()));
        return 1;
    }
    // With code 2 the output is complete, but at least one of its rows carries an error.
    return batchRun.anyError() ? 2 : 0;
}

} // namespace batch
