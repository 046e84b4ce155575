// The batch mode: every row of a CSV file run through fresh road objects, streamed to the output.
//
// The input is cut into blocks of whole records; workers parse each block and compute its single-road rows
// and the facilities that start within it, and the blocks are merged in input order, where the facility a
// block starts with, which may go on from the block before, is computed, and a facility named again is
// told. The output is the same byte for byte as that of one row after another.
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
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace batch {

namespace {

std::atomic<RowHook> rowHook{nullptr};

// Why the program itself failed, by what it threw.
QString programFault(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("не хватает памяти");
    } catch (const std::exception& error) {
        return QStringLiteral("внутренняя ошибка программы (%1)").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("внутренняя ошибка программы");
    }
}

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

// The names of the facilities already computed, kept as 64-bit digests (two names of one digest are as
// unlikely as one in 10^7 for a million facilities) in two tables made whole at the start, so that memory
// is the same however many facilities a file holds: the digests go into the current table, and when that
// is three quarters full it becomes the table before and the one before it is emptied to be the current
// one. A name is thus known for at least the last 49 152 facilities, in 1 MB.
class NameSet {
public:
    static quint64 digest(const QString& name) {
        const quint64 key = (quint64(qHash(name, 0x9E3779B9u)) << 32) ^ quint64(qHash(name, 0x7F4A7C15u));
        return key == 0 ? 1 : key; // 0 marks a free slot
    }

    NameSet() : m_current(tableSlots, 0), m_before(tableSlots, 0) {}

    bool contains(quint64 key) const { return holds(m_current, key) || holds(m_before, key); }

    void insert(quint64 key) {
        if (contains(key))
            return;
        if (4 * (m_count + 1) > 3 * tableSlots) {
            m_before.swap(m_current);
            std::fill(m_current.begin(), m_current.end(), 0);
            m_count = 0;
        }
        size_t i = key & (tableSlots - 1);
        while (m_current[i] != 0)
            i = (i + 1) & (tableSlots - 1);
        m_current[i] = key;
        ++m_count;
    }

private:
    static constexpr size_t tableSlots = size_t(1) << 16;

    static bool holds(const std::vector<quint64>& table, quint64 key) {
        for (size_t i = key & (tableSlots - 1);; i = (i + 1) & (tableSlots - 1)) {
            if (table[i] == key)
                return true;
            if (table[i] == 0)
                return false;
        }
    }

    std::vector<quint64> m_current, m_before;
    size_t m_count = 0; // in m_current
};

// A fault of the file found while parsing a block, on its line of the file.
struct BlockFault {
    qint64 line;
    int field;
    QString text;
};

// A facility row of the file, as read: its texts and its fields to write.
struct FacilityRow {
    Scenario scenario;
    QStringList record;
    qint64 line = 0;
};

// A byte range of a block's output.
struct Range {
    qsizetype begin = 0, end = 0;
};

// The rows of one facility that follow each other in a block and that the worker could not compute to
// their end. One that starts the block may go on from the block before: its rows are left to the ordered
// pass, which alone knows, and which reads them again from the block's bytes, so that nothing the worker
// made of them waits in the worker's memory. One that reaches the end of the block may go on into the
// next: it is computed as a facility of its own to its last row so far.
struct FacilityPart {
    QString name;
    int left = 0; // its records when it starts the block
    // While it may go on: its fields and its run so far.
    std::optional<FacilityFields> fields;
    std::unique_ptr<FacilityRun> run;
};

// What the workers make of one block of records, in file order: its output encoded, in pieces of
// single-road rows and of facilities, and the fault that ended the block, if any.
struct BlockResult {
    struct Piece {
        // Single-road rows, ready to write, or the row of a facility computed whole within the block.
        Range encoded;
        Range map;          // their features, separated by ",\n"
        quint64 digest = 0; // of a facility's name
        // A facility's records, counted from the block's first: read again should its name turn out to be
        // that of a facility computed before, which its row then lists.
        int firstRecord = 0, records = 0;
        int part = -1; // a facility left to the ordered pass, in `parts`
        bool facility = false;
        bool error = false; // of a facility's row
    };
    QByteArray input, encoded, map;
    qint64 firstLine = 1; // of the file, on which the block starts
    csv::CutShort cutShort = csv::CutShort::No;
    std::vector<Piece> pieces;
    std::vector<FacilityPart> parts;
    std::optional<BlockFault> fault;
    qint64 rows = 0;
    bool anyError = false; // of a single-road row
};

// The room a block's output and map are written into: made by the ordered pass and given back to it once
// merged, so that what a block leaves for the ordered pass is not held in the arena of the worker that made
// it, where the blocks waiting to be merged would make it grow.
struct OutputBuffers {
    QByteArray encoded, map;
};

// The row of a facility whose name is that of one computed before.
Outcome repeatedFacility(const QString& name) {
    Outcome outcome;
    outcome.errors
        << QStringLiteral("строки объекта «%1» идут не подряд: объект уже рассчитан выше").arg(name);
    return outcome;
}

// Writes an output row: the input fields, then the results, the error column its messages. The class each
// row was computed with goes into the input's class column where it has one, not into a second one.
void writeRow(csv::Writer& writer, const Header& header, QStringList fields, Outcome& outcome) {
    static_assert(ClassResult == 0, "the class is the first result");
    outcome.results[Error] = outcome.errors.join(QStringLiteral(" | "));
    const int classColumn = header.indexOf(Class);
    const bool intoInput = classColumn >= 0 && classColumn < fields.size();
    if (intoInput)
        fields[classColumn] = outcome.results[ClassResult].shown();
    const int from = intoInput ? 1 : 0;
    writer.write(fields, outcome.results.data() + from, ResultCount - from);
}

// Single-road rows encoded at a time by a worker.
constexpr int flushRows = 32;

// Parses one block, which starts on line `firstLine` of the file, and computes its single-road rows and
// the facilities that start within it: run by the workers, touching nothing shared but the header and the
// settings, which are read only.
BlockResult runBlock(const QByteArray& bytes, csv::CutShort cutShort, qint64 firstLine, const Header& header,
                     const CommandLine& line, const std::optional<QDateTime>& mapMade,
                     OutputBuffers buffers) {
    BlockResult result;
    result.input = bytes;
    result.encoded = std::move(buffers.encoded);
    result.map = std::move(buffers.map);
    result.cutShort = cutShort;
    result.firstLine = firstLine;
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    csv::Reader reader(input, line.separator, line.encoding, false);
    reader.setCutShort(cutShort);
    // The block's fields are views of the reader's text: a single-road row is written before the block
    // ends, and a facility's rows, which the block may hand on, are copied.
    reader.readWhole();
    QBuffer output(&result.encoded);
    output.open(QIODevice::WriteOnly);
    csv::Writer writer(output, line.separator, line.encoding);
    QByteArray& map = result.map;
    // Where the output and the map stand: everything written so far is encoded.
    const auto here = [&] {
        writer.flush();
        return std::pair(result.encoded.size(), map.size());
    };
    // Plain variables, not a structured binding: a lambda may not capture a binding before C++20.
    qsizetype singlesFrom = 0;
    qsizetype singlesMapFrom = 0;
    std::tie(singlesFrom, singlesMapFrom) = here();
    const auto endSingles = [&] {
        const auto [to, mapTo] = here();
        if (to > singlesFrom)
            result.pieces.push_back({{singlesFrom, to}, {singlesMapFrom, mapTo}});
    };
    const auto startSingles = [&] { std::tie(singlesFrom, singlesMapFrom) = here(); };
    int index = 0;   // of the record being read
    int singles = 0; // single-road rows written
    // Whether the last part is the facility whose rows are being read.
    bool inFacility = false;
    const auto facility = [&]() -> FacilityPart& { return result.parts.back(); };
    const auto endFacility = [&] {
        if (!inFacility)
            return;
        inFacility = false;
        FacilityPart& part = facility();
        if (part.run) {
            // Computed whole here: the piece takes its rows, the part goes.
            BlockResult::Piece& piece = result.pieces.back();
            piece.part = -1;
            Outcome outcome = part.run->finish();
            piece.digest = NameSet::digest(part.name);
            piece.error = !outcome.errors.isEmpty();
            piece.records = index - piece.firstRecord;
            const auto [from, mapFrom] = here();
            map += outcome.map;
            writeRow(writer, header, part.fields->fields(), outcome);
            const auto [to, mapTo] = here();
            piece.encoded = {from, to};
            piece.map = {mapFrom, mapTo};
            result.parts.pop_back();
        }
        startSingles();
    };
    qint64 at = firstLine; // the line of the record being read
    Outcome outcome;       // of the last single-road row, its room used again by the next
    Scenario row;          // the same for the row being read
    try {
        for (std::optional<QStringList> record; (record = reader.next()); ++index) {
            const bool first = index == 0;
            at = firstLine + reader.recordLine() - 1;
            if (record->size() != header.size()) {
                const int field = int(std::min(record->size(), qsizetype(header.size())) + 1);
                result.fault = BlockFault{at, field,
                                          QStringLiteral("в строке полей: %1, в заголовке: %2")
                                              .arg(record->size())
                                              .arg(header.size())};
                break;
            }
            QStringList fields = std::move(*record);
            if (!header.field(fields, Facility).isEmpty())
                csv::ownFields(fields);
            readScenario(header, fields, row);
            spellSubstance(header, fields, row);
            if (const RowHook hook = rowHook.load(std::memory_order_relaxed))
                hook(row, at);
            ++result.rows;
            if (!row.facility.isEmpty()) {
                if (!inFacility || facility().name != row.facility) {
                    if (inFacility)
                        endFacility();
                    else
                        endSingles();
                    BlockResult::Piece piece;
                    piece.facility = true;
                    piece.part = int(result.parts.size());
                    piece.firstRecord = index;
                    result.pieces.push_back(piece);
                    result.parts.emplace_back();
                    inFacility = true;
                    FacilityPart& part = facility();
                    part.name = row.facility;
                    if (!first) {
                        part.fields.emplace(fields);
                        part.run = std::make_unique<FacilityRun>(row, mapMade);
                    }
                } else if (facility().run) {
                    facility().fields->add(fields);
                }
                FacilityPart& part = facility();
                if (part.run)
                    part.run->add(row, at);
                else
                    ++part.left;
                continue;
            }
            endFacility();
            runSingle(row, outcome, mapMade);
            result.anyError = result.anyError || !outcome.errors.isEmpty();
            if (!outcome.map.isEmpty())
                map += (map.size() > singlesMapFrom ? QByteArrayLiteral(",\n") : QByteArray()) + outcome.map;
            writeRow(writer, header, std::move(fields), outcome);
            // Encoded as it goes, so that the text waiting to be encoded stays small whatever the block.
            if (++singles % flushRows == 0)
                writer.flush();
        }
    } catch (const csv::FormatError& error) {
        result.fault = BlockFault{firstLine + error.line() - 1, error.field(), error.what_()};
    } catch (...) {
        // Thrown by the program itself, not by the row: the run ends at this row as at a fault of the
        // file, rather than the program in the worker.
        result.fault = BlockFault{
            at, 0, QStringLiteral("строка не рассчитана: %1").arg(programFault(std::current_exception()))};
    }
    // The last facility may go on in the next block: it stays open.
    if (!inFacility)
        endSingles();
    writer.flush();
    return result;
}

// The workers, one for each core, started once for every run in the process: Qt's own pool.
QThreadPool& workers() {
    return *QThreadPool::globalInstance();
}

class Run {
public:
    // `map`, when given, receives the FeatureCollection of every computed row.
    Run(const CommandLine& line, QFile& input, QIODevice& output, QIODevice* map)
        : m_line(line), m_splitter(input), m_writer(output, line.separator, line.encoding), m_map(map),
          m_progress(line.progress.value_or(isatty(fileno(stderr)) != 0), input) {
        if (map)
            m_mapMade = QDateTime::currentDateTime();
    }

    // The blocks still in flight after a fault are stopped early, and waited for: they read the run.
    ~Run() {
        m_stop = true;
        for (const std::future<BlockResult>& block : m_pending)
            if (block.valid())
                block.wait();
    }

    // Throws csv::FormatError, HeaderError or a FileFault text.
    void rows() {
        readHeader();
        m_writer.write(m_header->names() + resultNames(*m_header));
        writeMap(zonemap::geoJsonOpening());

        // Blocks are parsed and computed in parallel and merged in input order; only a few are in flight,
        // so memory does not grow with the file.
        const int inFlight = std::max(1, workers().maxThreadCount()) + 2;
        std::deque<std::future<BlockResult>>& pending = m_pending;
        for (;;) {
            const qint64 firstLine = m_splitter.line();
            QByteArray block = m_splitter.next(blockBytes);
            if (block.isEmpty())
                break;
            pending.push_back(submit(std::move(block), m_splitter.cutShort(), firstLine));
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
    // About four hundred rows: small enough to keep what each worker holds small, large enough that the
    // facility that starts a block, which may go on from the block before and is left to the ordered pass,
    // is a small share of its rows, and that the ordered pass waits for a block and wakes a worker seldom
    // (on a virtual machine each wake-up across cores costs the kernel a notable while: half the size
    // costs every row about 6% more processor time on all cores). One block in flight for each worker and
    // two more keep them all busy.
    static constexpr qsizetype blockBytes = 32 * 1024;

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
                return;
            }
            line += reader.line() - 1;
        }
    }

    std::future<BlockResult> submit(QByteArray block, csv::CutShort cutShort, qint64 firstLine) {
        auto task = std::make_shared<std::packaged_task<BlockResult()>>(
            [this, bytes = std::move(block), cutShort, firstLine, buffers = spareBuffers()]() mutable {
                return m_stop ? BlockResult()
                              : runBlock(bytes, cutShort, firstLine, *m_header, m_line, m_mapMade,
                                         std::move(buffers));
            });
        std::future<BlockResult> result = task->get_future();
        workers().start([task] { (*task)(); });
        return result;
    }

    // Output room for the next block: one given back, or new.
    OutputBuffers spareBuffers() {
        if (m_spare.empty()) {
            OutputBuffers buffers;
            buffers.encoded.reserve(4 * blockBytes);
            return buffers;
        }
        OutputBuffers buffers = std::move(m_spare.back());
        m_spare.pop_back();
        return buffers;
    }
    void giveBack(BlockResult& block) {
        block.encoded.resize(0);
        block.map.resize(0);
        m_spare.push_back({std::move(block.encoded), std::move(block.map)});
    }

    // One block's results, after every block before it.
    void merge(BlockResult block) {
        m_anyError = m_anyError || block.anyError;
        m_reread.clear();
        m_rereader.reset();
        const auto bytes = [](const QByteArray& all, Range range) {
            return QByteArrayView(all.constData() + range.begin, range.end - range.begin);
        };
        for (const BlockResult::Piece& piece : block.pieces) {
            if (!piece.facility) {
                endFacility();
                m_writer.writeEncoded(bytes(block.encoded, piece.encoded));
                mapFeatures(bytes(block.map, piece.map));
                continue;
            }
            if (piece.part < 0) {
                // Computed whole in the block: only whether its name came before is left to decide.
                endFacility();
                if (m_finished.contains(piece.digest)) {
                    writeRepeatedRow(block, piece);
                    m_anyError = true;
                    continue;
                }
                m_finished.insert(piece.digest);
                m_writer.writeEncoded(bytes(block.encoded, piece.encoded));
                mapFeatures(bytes(block.map, piece.map));
                m_anyError = m_anyError || piece.error;
                continue;
            }
            FacilityPart& part = block.parts[size_t(piece.part)];
            if (part.run) {
                // Computed so far, and going on into the next block.
                endFacility();
                begin(part.name, std::move(*part.fields));
                if (!m_repeated)
                    m_run = std::move(part.run);
            }
            for (int i = 0; i < part.left; ++i)
                enter(reread(block, piece.firstRecord + i));
        }
        for (qint64 i = 0; i < block.rows; ++i)
            m_progress.row();
        giveBack(block);
        // A refused write ends the run at once: nothing after it could be written whole.
        if (!m_writer.ok()) {
            m_stop = true;
            throw FileFault{0, 0, QString()};
        }
        if (block.fault) {
            m_stop = true;
            throw FileFault{block.fault->line, block.fault->field, block.fault->text};
        }
    }

    // Record `index` of `block`, counted from its first, read again as the worker read it: the records are
    // read on as far as they are asked for, the block's fault, if any, lying after them.
    const FacilityRow& reread(const BlockResult& block, int index) {
        if (!m_rereader) {
            m_rereadInput.close();
            m_rereadInput.setData(block.input);
            m_rereadInput.open(QIODevice::ReadOnly);
            m_rereader.emplace(m_rereadInput, m_line.separator, m_line.encoding, false);
            m_rereader->setCutShort(block.cutShort);
        }
        while (int(m_reread.size()) <= index) {
            std::optional<QStringList> record = m_rereader->next();
            if (!record)
                throw std::logic_error("a record of the block is not read again");
            FacilityRow row;
            row.scenario = readScenario(*m_header, *record);
            row.record = std::move(*record);
            row.line = block.firstLine + m_rereader->recordLine() - 1;
            spellSubstance(*m_header, row.record, row.scenario);
            m_reread.push_back(std::move(row));
        }
        return m_reread[size_t(index)];
    }

    // Writes the row of a facility computed whole in `block` whose name came before.
    void writeRepeatedRow(const BlockResult& block, const BlockResult::Piece& piece) {
        const FacilityRow& first = reread(block, piece.firstRecord);
        FacilityFields fields(first.record);
        for (int i = 1; i < piece.records; ++i)
            fields.add(reread(block, piece.firstRecord + i).record);
        Outcome outcome = repeatedFacility(first.scenario.facility);
        writeRow(m_writer, *m_header, fields.fields(), outcome);
    }

    // A facility row that may go on with the facility before it.
    void enter(const FacilityRow& row) {
        if (row.scenario.facility != m_facility)
            endFacility();
        if (!m_fields) {
            begin(row.scenario.facility, FacilityFields(row.record));
            if (!m_repeated)
                m_run = std::make_unique<FacilityRun>(row.scenario, m_mapMade);
        } else {
            m_fields->add(row.record);
        }
        if (m_run)
            m_run->add(row.scenario, row.line);
    }

    void begin(const QString& name, FacilityFields fields) {
        m_facility = name;
        m_fields.emplace(std::move(fields));
        // A facility is one run of rows: its total cannot be reopened once written.
        m_repeated = m_finished.contains(NameSet::digest(m_facility));
    }

    void endFacility() {
        if (!m_fields)
            return;
        Outcome outcome;
        if (m_repeated) {
            outcome = repeatedFacility(m_facility);
        } else {
            outcome = m_run->finish();
            m_finished.insert(NameSet::digest(m_facility));
        }
        m_anyError = m_anyError || !outcome.errors.isEmpty();
        mapFeatures(outcome.map);
        writeRow(m_writer, *m_header, m_fields->fields(), outcome);
        m_fields.reset();
        m_run.reset();
        m_facility.clear();
    }

    // Features are streamed to the map as their rows are merged, commas between them.
    void mapFeatures(QByteArrayView features) {
        if (features.isEmpty())
            return;
        if (m_mapFeatures)
            writeMap(QByteArrayLiteral(",\n"));
        writeMap(features);
        m_mapFeatures = true;
    }
    void writeMap(QByteArrayView bytes) {
        if (m_map && !m_mapFailed)
            m_mapFailed = m_map->write(bytes.data(), bytes.size()) != bytes.size();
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
    bool m_anyError = false;
    // The facility whose rows are being read: its output fields and its run, none when it is a repeat.
    QString m_facility;
    std::optional<FacilityFields> m_fields;
    std::unique_ptr<FacilityRun> m_run;
    bool m_repeated = false;
    // The records of the block being merged, when read again.
    QBuffer m_rereadInput;
    std::optional<csv::Reader> m_rereader;
    std::deque<FacilityRow> m_reread; // which reading on does not move
    NameSet m_finished;
    std::atomic<bool> m_stop{false};
    std::deque<std::future<BlockResult>> m_pending; // the blocks in flight, in file order
    std::vector<OutputBuffers> m_spare;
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

void setRowHook(RowHook hook) {
    rowHook = hook;
}

int run(const CommandLine& line) {
#if defined(__GLIBC__)
    // glibc gives the top of a worker's arena back to the system once 128 KB of it is free, which every
    // block's rows leave behind: the next block would fault those pages in again. Each worker keeps up to
    // 512 KB instead; fixing that threshold fixes the one above which memory is mapped on its own, which
    // glibc would otherwise raise as it goes, so that one is set as well.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024);
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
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
    } catch (...) {
        // The program's own fault outside a row, in a worker or here: the outputs are not written.
        printError(QStringLiteral("zarn: %1: расчёт прерван: %2")
                       .arg(inputName, programFault(std::current_exception())));
        if (!line.output.isEmpty())
            saved.cancelWriting();
        cancelMap();
        return 1;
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
