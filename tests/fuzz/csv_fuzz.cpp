// Fuzz target of the CSV reader and the splitter: any bytes read in chunks, or cut into pieces that are read
// whole as the batch reads them, give the same records, or the same first fault.
#include "batch/csv.h"

#include "fuzz_check.h"

#include <QBuffer>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

struct Reading {
    std::vector<QStringList> records;
    std::optional<csv::FormatError> fault;
};

// `views`: the reader's fields are views of its text, made the records' own to outlive it.
void readInto(Reading& reading, csv::Reader& reader, qint64 firstLine, bool views = false) {
    try {
        while (std::optional<QStringList> record = reader.next()) {
            if (views)
                csv::ownFields(*record);
            reading.records.push_back(*record);
        }
    } catch (const csv::FormatError& error) {
        reading.fault.emplace(firstLine + error.line() - 1, error.field(), error.what_());
    }
}

} // namespace

// The first byte chooses the separator, the encoding and the size of the pieces; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QChar separator = (data[0] & 1) != 0 ? u';' : u',';
    const csv::Encoding encoding = (data[0] & 2) != 0 ? csv::Encoding::Windows1251 : csv::Encoding::Utf8;
    const qsizetype atLeast = 1 + (data[0] >> 2) * 7;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    Reading whole;
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        csv::Reader reader(buffer, separator, encoding);
        readInto(whole, reader, 1);
    }

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    csv::Splitter splitter(buffer);
    Reading pieced;
    QByteArray joined;
    qint64 line = 1;
    bool first = true;
    for (QByteArray piece = splitter.next(atLeast); !piece.isEmpty() && !pieced.fault;
         piece = splitter.next(atLeast)) {
        joined += piece;
        QBuffer input;
        input.setData(piece);
        input.open(QIODevice::ReadOnly);
        csv::Reader reader(input, separator, encoding, first);
        reader.setCutShort(splitter.cutShort());
        reader.readWhole();
        first = false;
        readInto(pieced, reader, line, true);
        line += reader.line() - 1;
    }
    // A record past the bound is counted in bytes by the splitter, in characters by the reader.
    if (splitter.cutShort() != csv::CutShort::No)
        return 0;
    FUZZ_CHECK(joined == bytes || pieced.fault);
    FUZZ_CHECK(pieced.records == whole.records || (whole.fault && pieced.fault));
    FUZZ_CHECK(bool(pieced.fault) == bool(whole.fault));
    if (whole.fault) {
        FUZZ_CHECK(pieced.fault->line() == whole.fault->line());
        FUZZ_CHECK(pieced.fault->what_() == whole.fault->what_());
    }
    return 0;
}
