// The batch mode: every row of a CSV file run through fresh road objects, streamed to the output.
//
// The input is cut into blocks of whole records; workers parse each block and compute its single-road rows,
// and the blocks are merged in input order, where the facilities, whose rows may run over from one block
// into the next, are computed. The output is the same byte for byte as that of one row after another.
#include "batch/batch.h"

#include "batch/csv.h"
#include "calc/geo.h"
#include "forecast/zonemap.h"
#include "text/Files.h"
#include "text/NumberText.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

void printError(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

// Rows done, the share of the input read and the rate, on one line of standard error.
class Progress {
public:
    Progress(bool on, const QFile& input) : m_on(on), m_input(input) { m_clock.start(); }
    void row() {
        ++m_rows;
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
        const int percent = last || size <= 0 ? 100 : int(100 * m_input.pos() / size);
        const double seconds = std::max<qint64>(m_shown, 1) / 1000.0;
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

// The output row of a facility, its entries' fields taken one at a time: a column that they give alike or
// leave empty keeps the first entry's text; one where they differ lists every entry's text. While a column
// is alike only which entries left it empty is kept, as runs.
class FacilityFields {
public:
    explicit FacilityFields(const QStringList& first) : m_columns(size_t(first.size())) {
        for (int c = 0; c < first.size(); ++c)
            m_columns[size_t(c)].first = first[c];
        add(first);
    }

    void add(const QStringList& record) {
        for (int c = 0; c < record.size(); ++c) {
            Column& column = m_columns[size_t(c)];
            const QString& text = record[c];
            if (!column.alike) {
                column.listed += QStringLiteral("; ") + text;
                continue;
            }
            const bool empty = text.isEmpty();
            if (empty || text == column.first) {
                if (!column.runs.empty() && column.runs.back().empty == empty)
                    ++column.runs.back().count;
                else
                    column.runs.push_back({empty, 1});
                continue;
            }
            // The first that differs: every text so far is listed.
            QStringList texts;
            for (const Run& run : column.runs)
                for (qint64 i = 0; i < run.count; ++i)
                    texts << (run.empty ? QString() : column.first);
            texts << text;
            column.listed = texts.join(QStringLiteral("; "));
            column.runs.clear();
            column.alike = false;
        }
    }

    QStringList fields() const {
        QStringList out;
        for (const Column& column : m_columns)
            out << (column.alike ? column.first : column.listed);
        return out;
    }

private:
    struct Run {
        bool empty;
        qint64 count;
    };
    struct Column {
        QString first;
        bool alike = true;
        std::vector<Run> runs;
        QString listed;
    };
    std::vector<Column> m_columns;
};

// The names of the facilities already computed, kept as 64-bit digests: a file of a million facilities
// holds 8 to 16 MB here rather than every name whole. Two names of one digest are as unlikely as one in
// 10^7 for a million facilities.
class NameSet {
public:
    bool contains(const QString& name) const {
        if (m_slots.empty())
            return false;
        const quint64 key = digest(name);
        for (size_t i = key & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == key)
                return true;
            if (m_slots[i] == 0)
                return false;
        }
    }

    void insert(const QString& name) {
        if (4 * (m_count + 1) > 3 * m_slots.size())
            grow();
        if (place(m_slots, digest(name)))
            ++m_count;
    }

private:
    static quint64 digest(const QString& name) {
        const quint64 key = (quint64(qHash(name, 0x9E3779B9u)) << 32) ^ quint64(qHash(name, 0x7F4A7C15u));
        return key == 0 ? 1 : key; // 0 marks a free slot
    }

    // False when the key is there already.
    static bool place(std::vector<quint64>& table, quint64 key) {
        for (size_t i = key & (table.size() - 1);; i = (i + 1) & (table.size() - 1)) {
            if (table[i] == key)
                return false;
            if (table[i] == 0) {
                table[i] = key;
                return true;
            }
        }
    }

    void grow() {
        std::vector<quint64> table(std::max<size_t>(1024, 2 * m_slots.size()), 0);
        for (const quint64 key : m_slots)
            if (key != 0)
                place(table, key);
        m_slots.swap(table);
    }

    std::vector<quint64> m_slots;
    size_t m_count = 0;
};

// A fault of the file found while parsing a block; its line is counted from the block's first line.
struct BlockFault {
    qint64 line;
    int field;
    QString text;
};

// What the workers make of one block of records, in file order: the encoded output rows of its single-road
// rows, the facility rows left for the ordered pass (a facility may run over into the next block), and the
// fault that ended the block, if any.
struct BlockResult {
    struct FacilityRow {
        Scenario scenario;
        QStringList record;
        qint64 line; // counted from the block's first line
    };
    struct Piece {
        QByteArray encoded; // single-road rows, ready to write
        QByteArray map;     // their features, separated by ",\n"
        std::optional<FacilityRow> facilityRow;
    };
    std::vector<Piece> pieces;
    std::optional<BlockFault> fault;
    qint64 lines = 0; // the line ends in the block
    qint64 singleRows = 0;
    bool anyError = false;
};

// Each output row joins the input fields with the results, the error column its messages. The class each
// row was computed with goes into the input's class column where it has one, not into a second one.
QStringList outputRow(const Header& header, const QStringList& fields, Outcome outcome) {
    outcome.results[Error] = outcome.errors.join(QStringLiteral(" | "));
    QStringList out = fields;
    out.reserve(fields.size() + ResultCount);
    const int classColumn = header.indexOf(Class);
    for (int i = 0; i < ResultCount; ++i) {
        if (i == ClassResult && classColumn >= 0 && classColumn < out.size())
            out[classColumn] = std::move(outcome.results[i]);
        else
            out << std::move(outcome.results[i]);
    }
    return out;
}

// Parses one block and computes its single-road rows: run by the workers, touching nothing shared but the
// header and the settings, which are read only.
BlockResult runBlock(const QByteArray& bytes, csv::CutShort cutShort, const Header& header,
                     const CommandLine& line, const std::optional<QDateTime>& mapMade) {
    BlockResult result;
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    csv::Reader reader(input, line.separator, line.encoding, false);
    reader.setCutShort(cutShort);
    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    csv::Writer writer(output, line.separator, line.encoding);
    QByteArray map;
    const auto endSingles = [&] {
        writer.flush();
        if (!encoded.isEmpty()) {
            result.pieces.push_back({encoded, map, std::nullopt});
            encoded.clear();
            map.clear();
            output.seek(0);
        }
    };
    try {
        while (const std::optional<QStringList> record = reader.next()) {
            const qint64 at = reader.recordLine();
            if (record->size() != header.size()) {
                const int field = int(std::min(record->size(), qsizetype(header.size())) + 1);
                result.fault = BlockFault{at, field,
                                          QStringLiteral("в строке полей: %1, в заголовке: %2")
                                              .arg(record->size())
                                              .arg(header.size())};
                break;
            }
            Scenario row = readScenario(header, *record);
            QStringList fields = *record;
            spellSubstance(header, fields, row);
            if (!row.facility.isEmpty()) {
                endSingles();
                result.pieces.push_back({QByteArray(), QByteArray(),
                                         BlockResult::FacilityRow{std::move(row), std::move(fields), at}});
                continue;
            }
            Outcome outcome = runSingle(row, mapMade);
            result.anyError = result.anyError || !outcome.errors.isEmpty();
            if (!outcome.map.isEmpty())
                map += (map.isEmpty() ? QByteArray() : QByteArrayLiteral(",\n")) + outcome.map;
            writer.write(outputRow(header, fields, std::move(outcome)));
            ++result.singleRows;
        }
    } catch (const csv::FormatError& error) {
        result.fault = BlockFault{error.line(), error.field(), error.what_()};
    }
    endSingles();
    result.lines = reader.line() - 1;
    return result;
}

class Run {
public:
    // `map`, when given, receives the FeatureCollection of every computed row.
    Run(const CommandLine& line, QFile& input, QIODevice& output, QIODevice* map)
        : m_line(line), m_splitter(input), m_writer(output, line.separator, line.encoding), m_map(map),
          m_progress(line.progress.value_or(isatty(fileno(stderr)) != 0), input) {
        if (map)
            m_mapMade = QDateTime::currentDateTime();
        m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }

    ~Run() {
        m_stop = true;
        m_pool.waitForDone();
    }

    // Throws csv::FormatError, HeaderError or a FileFault text.
    void rows() {
        readHeader();
        m_writer.write(m_header->names() + resultNames(*m_header));
        writeMap(zonemap::geoJsonOpening());

        // Blocks are parsed and computed in parallel and merged in input order; only a few are in flight,
        // so memory does not grow with the file.
        const int inFlight = 2 * m_pool.maxThreadCount();
        std::deque<std::future<BlockResult>> pending;
        for (;;) {
            QByteArray block = m_splitter.next(blockBytes);
            if (block.isEmpty())
                break;
            pending.push_back(submit(std::move(block), m_splitter.cutShort()));
            if (int(pending.size()) >= inFlight) {
                merge(pending.front().get());
                pending.pop_front();
            }
        }
        while (!pending.empty()) {
            merge(pending.front().get());
            pending.pop_front();
        }
        endFacility();
        m_progress.finish();
        if (!m_writer.flush())
            throw FileFault{0, 0, QString()};
        writeMap(zonemap::geoJsonClose());
        if (m_mapFailed)
            throw MapFault{};
    }

    bool anyError() const { return m_anyError; }
    // The error number of the write that failed.
    int writeError() const { return m_writer.error(); }

    struct FileFault {
        qint64 line;
        int field;
        QString text;
    };
    // The map file could not be written.
    struct MapFault {};

    QString fieldName(int field) const { return m_header ? m_header->nameOf(field) : QString(); }

private:
    // About a hundred rows: small blocks keep each worker's memory small, and the window of blocks in
    // flight (twice the workers) keeps them all busy.
    static constexpr qsizetype blockBytes = 8 * 1024;

    // The header is the first record; the lines before it are empty. Each piece holds one line or one
    // record, read on its own, so that blank lines cost nothing however many.
    void readHeader() {
        qint64 line = 1;
        for (bool first = true;; first = false) {
            const QByteArray piece = m_splitter.next(1);
            if (piece.isEmpty())
                throw FileFault{1, 0, QStringLiteral("нет строки заголовка")};
            QBuffer buffer;
            buffer.setData(piece);
            buffer.open(QIODevice::ReadOnly);
            csv::Reader reader(buffer, m_line.separator, m_line.encoding, first);
            reader.setCutShort(m_splitter.cutShort());
            std::optional<QStringList> names;
            try {
                names = reader.next();
            } catch (const csv::FormatError& error) {
                throw csv::FormatError(line + error.line() - 1, error.field(), error.what_());
            }
            if (names) {
                try {
                    m_header.emplace(*names);
                } catch (const HeaderError& error) {
                    throw FileFault{line + reader.recordLine() - 1, 0, error.text()};
                }
                m_blockLine = line + reader.line() - 1;
                return;
            }
            line += reader.line() - 1;
        }
    }

    std::future<BlockResult> submit(QByteArray block, csv::CutShort cutShort) {
        auto task =
            std::make_shared<std::packaged_task<BlockResult()>>([this, bytes = std::move(block), cutShort] {
                return m_stop ? BlockResult() : runBlock(bytes, cutShort, *m_header, m_line, m_mapMade);
            });
        std::future<BlockResult> result = task->get_future();
        m_pool.start([task] { (*task)(); });
        return result;
    }

    // One block's results, after every block before it.
    void merge(BlockResult block) {
        m_anyError = m_anyError || block.anyError;
        for (BlockResult::Piece& piece : block.pieces) {
            if (!piece.facilityRow) {
                endFacility();
                m_writer.writeEncoded(piece.encoded);
                mapFeatures(piece.map);
                continue;
            }
            BlockResult::FacilityRow& row = *piece.facilityRow;
            if (row.scenario.facility != m_facility)
                endFacility();
            const qint64 at = m_blockLine + row.line - 1;
            if (!m_fields) {
                m_facility = row.scenario.facility;
                m_fields.emplace(row.record);
                // A facility is one run of rows: its total cannot be reopened once written.
                m_repeated = m_finished.contains(m_facility);
                if (!m_repeated)
                    m_run.emplace(row.scenario, m_mapMade);
            } else {
                m_fields->add(row.record);
            }
            if (m_run)
                m_run->add(row.scenario, at);
            m_progress.row();
        }
        for (qint64 i = 0; i < block.singleRows; ++i)
            m_progress.row();
        // A refused write ends the run at once: nothing after it could be written whole.
        if (!m_writer.ok()) {
            m_stop = true;
            throw FileFault{0, 0, QString()};
        }
        if (block.fault) {
            m_stop = true;
            throw FileFault{m_blockLine + block.fault->line - 1, block.fault->field, block.fault->text};
        }
        m_blockLine += block.lines;
    }

    void endFacility() {
        if (!m_fields)
            return;
        Outcome outcome;
        if (m_repeated) {
            outcome.errors << QStringLiteral("строки объекта «%1» идут не подряд: объект уже рассчитан выше")
                                  .arg(m_facility);
        } else {
            outcome = m_run->finish();
            m_finished.insert(m_facility);
        }
        m_anyError = m_anyError || !outcome.errors.isEmpty();
        mapFeatures(outcome.map);
        m_writer.write(outputRow(*m_header, m_fields->fields(), std::move(outcome)));
        m_fields.reset();
        m_run.reset();
        m_facility.clear();
    }

    // Features are streamed to the map as their rows are merged, commas between them.
    void mapFeatures(const QByteArray& features) {
        if (features.isEmpty())
            return;
        if (m_mapFeatures)
            writeMap(QByteArrayLiteral(",\n"));
        writeMap(features);
        m_mapFeatures = true;
    }
    void writeMap(const QByteArray& bytes) {
        if (m_map && !m_mapFailed)
            m_mapFailed = m_map->write(bytes) != bytes.size();
    }

    const CommandLine& m_line;
    csv::Splitter m_splitter;
    csv::Writer m_writer;
    QIODevice* m_map;
    std::optional<QDateTime> m_mapMade;
    bool m_mapFeatures = false;
    bool m_mapFailed = false;
    Progress m_progress;
    std::optional<Header> m_header;
    qint64 m_blockLine = 1; // the line on which the next block starts
    bool m_anyError = false;
    // The facility whose rows are being read: its output fields and its run, none when it is a repeat.
    QString m_facility;
    std::optional<FacilityFields> m_fields;
    std::optional<FacilityRun> m_run;
    bool m_repeated = false;
    NameSet m_finished;
    std::atomic<bool> m_stop{false};
    // Last, so that its workers are done before the members they read go.
    QThreadPool m_pool;
};

// The Russian reason of a failed step by the error number it left; an input-output error when it left none.
QString reason(int error) {
    return text::systemErrorReason(error != 0 ? error : EIO);
}

// Whether both paths name one file, by any path or link; false when either does not exist.
bool sameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Whether two paths name the same place, either of them perhaps not a file yet.
bool samePath(const QString& a, const QString& b) {
    const auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        if (info.exists())
            return info.canonicalFilePath();
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    };
    return canonical(a) == canonical(b);
}

} // namespace

int run(const CommandLine& line) {
    text::setDecimalSeparator(line.decimalComma ? u',' : u'.');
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
    if (!line.output.isEmpty()) {
        const QFileInfo outputInfo(line.output);
        if (outputInfo.exists() && !outputInfo.isFile()) {
            printError(QStringLiteral("zarn: «%1» не является обычным файлом").arg(line.output));
            return 1;
        }
        // By any path or link: the results would replace the rows they are computed from.
        if (sameFile(inputName, line.output)) {
            printError(QStringLiteral("zarn: файл результатов «%1» — это входной файл «%2»")
                           .arg(line.output, inputName));
            return 1;
        }
    }
    if (!line.geoJson.isEmpty()) {
        // The map never replaces what the run reads or writes.
        if (sameFile(line.geoJson, inputName) || samePath(line.geoJson, inputName)) {
            printError(QStringLiteral("zarn: файл карты «%1» совпадает с входным файлом").arg(line.geoJson));
            return 1;
        }
        if (!line.output.isEmpty() &&
            (sameFile(line.geoJson, line.output) || samePath(line.geoJson, line.output))) {
            printError(
                QStringLiteral("zarn: файл карты «%1» совпадает с файлом результатов").arg(line.geoJson));
            return 1;
        }
        const QFileInfo mapInfo(line.geoJson);
        if (mapInfo.exists() && !mapInfo.isFile()) {
            printError(QStringLiteral("zarn: «%1» не является обычным файлом").arg(line.geoJson));
            return 1;
        }
        if (const std::optional<std::string> problem = geo::geometryLibraryProblem()) {
            printError(QStringLiteral("zarn: карта зон не может быть построена: %1")
                           .arg(QString::fromStdString(*problem)));
            return 1;
        }
    }
    QFile input(inputName);
    errno = 0;
    if (!input.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("zarn: не удаётся открыть файл «%1»: %2").arg(inputName, reason(errno)));
        return 1;
    }

    // Unbuffered, so that every write reaches the system at once and its error number is the one left.
    QSaveFile saved(line.output);
    saved.setDirectWriteFallback(false);
    QFile standardOutput;
    QIODevice* output = &standardOutput;
    const QString outputName = line.output.isEmpty() ? QStringLiteral("стандартный вывод")
                                                     : QStringLiteral("файл «%1»").arg(line.output);
    const auto cannotWrite = [&](int error) {
        printError(QStringLiteral("zarn: не удаётся записать %1: %2").arg(outputName, reason(error)));
        if (!line.output.isEmpty())
            saved.cancelWriting();
        return 1;
    };
    errno = 0;
    if (!line.output.isEmpty()) {
        if (!saved.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            printError(
                QStringLiteral("zarn: не удаётся создать файл «%1»: %2").arg(line.output, reason(errno)));
            return 1;
        }
        output = &saved;
    } else if (!standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return cannotWrite(errno);
    }

    // The map is written whole or not at all, as the results are.
    QSaveFile map(line.geoJson);
    errno = 0;
    if (!line.geoJson.isEmpty() && !map.open(QIODevice::WriteOnly)) {
        printError(QStringLiteral("zarn: не удаётся создать файл «%1»: %2").arg(line.geoJson, reason(errno)));
        if (!line.output.isEmpty())
            saved.cancelWriting();
        return 1;
    }
    const auto cancelMap = [&] {
        if (!line.geoJson.isEmpty())
            map.cancelWriting();
    };
    const auto cannotWriteMap = [&] {
        printError(
            QStringLiteral("zarn: не удаётся записать файл «%1»: %2").arg(line.geoJson, map.errorString()));
        cancelMap();
        if (!line.output.isEmpty())
            saved.cancelWriting();
        return 1;
    };

    Run batchRun(line, input, *output, line.geoJson.isEmpty() ? nullptr : &map);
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
        cancelMap();
        return 1;
    };
    try {
        batchRun.rows();
    } catch (const csv::FormatError& error) {
        return fault(error.line(), error.field(), error.what_());
    } catch (const Run::FileFault& error) {
        if (error.text.isEmpty()) {
            cancelMap();
            return cannotWrite(batchRun.writeError());
        }
        return fault(error.line, error.field, error.text);
    } catch (const Run::MapFault&) {
        return cannotWriteMap();
    }
    // The map first: a results file is never left without the map asked for beside it. Synced as the
    // results are, so that a disk refusing the data fails here and not after the commit.
    if (!line.geoJson.isEmpty() &&
        (!map.flush() || (::fsync(map.handle()) != 0 && errno != EINVAL && errno != EROFS) || !map.commit()))
        return cannotWriteMap();
    if (!line.output.isEmpty()) {
        // The commit's own sync ignores its errors; a disk that refuses the data now fails here.
        if (::fsync(saved.handle()) != 0 && errno != EINVAL && errno != EROFS)
            return cannotWrite(errno);
        errno = 0;
        if (!saved.commit())
            return cannotWrite(errno);
    }
    return batchRun.anyError() ? 2 : 0;
}

} // namespace batch
