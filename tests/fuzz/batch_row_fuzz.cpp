// Fuzz target of the batch row reader: any CSV file's rows read and run through both roads, as the batch
// mode runs them, without a crash or an error escaping; a single row computed into the outcome of the row
// before gives what it gives alone.
#include "batch/batch.h"
#include "batch/batch_row.h"
#include "batch/csv.h"
#include "text/NumberText.h"

#include "fuzz_check.h"

#include <QBuffer>

#include <cstdint>
#include <optional>

// The first byte chooses the separator and the decimal separator; the rest is the file. At most a few
// dozen rows are run, so that each input stays quick.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QChar separator = (data[0] & 1) != 0 ? u';' : u',';
    text::setDecimalSeparator((data[0] & 2) != 0 ? u',' : u'.');
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer, separator, csv::Encoding::Utf8);
    try {
        const std::optional<QStringList> names = reader.next();
        if (!names)
            return 0;
        const batch::Header header(*names);
        std::optional<batch::FacilityRun> facility;
        batch::Outcome reused;
        QString facilityName;
        for (int rows = 0; rows < 40; ++rows) {
            const std::optional<QStringList> record = reader.next();
            if (!record)
                break;
            if (record->size() != header.size())
                continue;
            const batch::Scenario row = batch::readScenario(header, *record);
            if (facility && row.facility != facilityName) {
                facility->finish();
                facility.reset();
            }
            if (row.facility.isEmpty()) {
                const batch::Outcome alone = batch::runSingle(row);
                batch::runSingle(row, reused);
                FUZZ_CHECK(reused.results == alone.results && reused.errors == alone.errors);
                continue;
            }
            if (!facility) {
                facility.emplace(row);
                facilityName = row.facility;
            }
            facility->add(row, reader.recordLine());
        }
        if (facility)
            facility->finish();
    } catch (const csv::FormatError&) {
    } catch (const batch::HeaderError&) {
    }
    return 0;
}
