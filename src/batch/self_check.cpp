// The self-check: the control examples through the batch mode's road steps, compared with their texts.
#include "batch/self_check.h"

#include "batch/batch.h"
#include "text/NumberText.h"

namespace selfcheck {

namespace {

// The Russian name of a result column.
QString valueName(const QString& column) {
    static const struct {
        const char* column;
        const char* name;
    } names[] = {
        {"class", "Степень вертикальной устойчивости"},
        {"qe1_t", "Эквивалентное количество по первичному облаку, т"},
        {"qe2_t", "Эквивалентное количество по вторичному облаку, т"},
        {"qe_t", "Эквивалентное количество на объекте, т"},
        {"depth_km", "Глубина зоны заражения, км"},
        {"actual_area_km2", "Площадь зоны фактического заражения, км²"},
        {"possible_area_km2", "Площадь зоны возможного заражения, км²"},
        {"angle_deg", "Угловой размер зоны, град"},
        {"approach_h", "Время подхода, ч"},
        {"approach_min", "Время подхода, мин"},
        {"duration_h", "Продолжительность поражающего действия, ч"},
        {"duration_min", "Продолжительность поражающего действия, мин"},
        {"losses_pct", "Потери людей, %"},
        {"error", "Сообщения"},
    };
    for (const auto& n : names)
        if (column == QString::fromUtf8(n.column))
            return QString::fromUtf8(n.name);
    // A column without an entry in the table is shown under its batch name, so a new result still
    // gets a readable line.
    return column;
}

// Turns an example into the header and records of a batch table and runs them, giving each result
// as its written text, indexed as the batch results are. The example must have at least one row,
// since the first one chooses the road.
std::array<QString, batch::ResultCount> results(const ControlExample& example) {
    // The header is the union of the columns of all rows, in order of first appearance, because
    // the rows of a facility need not name the same ones.
    QStringList names;
    for (const std::vector<Field>& row : example.rows)
        for (const Field& field : row)
            if (!names.contains(QString::fromUtf8(field.column)))
                names << QString::fromUtf8(field.column);
    // Columns the example leaves out are still put in the header, and their cells stay empty.
    for (const char* required : {"substance", "amount_t", "wind_ms", "temperature_c", "layer_m", "hours"})
        if (!names.contains(QString::fromUtf8(required)))
            names << QString::fromUtf8(required);
    const batch::Header header(names);
    std::vector<batch::Scenario> rows;
    std::vector<qint64> lines;
    for (const std::vector<Field>& fields : example.rows) {
        // One empty cell for each heading, so that positions in the record match the header. The
        // lookup below always finds its column, as the names were gathered from these same fields.
        QStringList record;
        for (int i = 0; i < names.size(); ++i)
            record << QString();
        for (const Field& field : fields)
            record[names.indexOf(QString::fromUtf8(field.column))] = QString::fromUtf8(field.text);
        rows.push_back(batch::readScenario(header, record));
        // The size is taken before the append, so the rows are numbered 1, 2, 3.
        lines.push_back(qint64(lines.size()) + 1);
    }
    // The first row decides: without a facility it is computed alone, otherwise all rows go in
    // together as the entries of one facility.
    batch::Outcome outcome =
        rows.front().facility.isEmpty() ? batch::runSingle(rows.front()) : batch::runFacility(rows, lines);
    // Messages become an ordinary result, to be compared like the others. Without any the text is
    // empty, which is what run() expects of an example that names no error.
    outcome.results[batch::Error] = outcome.errors.join(QStringLiteral(" | "));
    std::array<QString, batch::ResultCount> shown;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = outcome.results[i].shown();
    return shown;
}

} // namespace

std::vector<CheckLine> run(const std::vector<ControlExample>& examples) {
    // Kept before the change below, to be put back once all examples have run.
    const QChar separator = text::decimalSeparator();
    text::setDecimalSeparator(u'.');
    const QStringList columns = batch::resultNames();
    std::vector<CheckLine> lines;
    for (const ControlExample& example : examples) {
        const std::array<QString, batch::ResultCount> obtained = results(example);
        // A copy, because the example is constant and an expectation may be added to it.
        std::vector<Field> expected = example.expected;
        // An example computes without a message unless it names the messages it expects.
        bool namesErrors = false;
        for (const Field& field : expected)
            namesErrors = namesErrors || QString::fromUtf8(field.column) == QStringLiteral("error");
        // An example with three expected results and no "error" among them thus gives four lines,
        // and an unexpected message fails the last.
        if (!namesErrors)
            expected.push_back({"error", ""});
        for (const Field& field : expected) {
            const QString column = QString::fromUtf8(field.column);
            // The position in resultNames() also indexes the obtained results, so the two must
            // keep the same order.
            const int index = int(columns.indexOf(column));
            CheckLine line;
            line.example = QString::fromUtf8(example.name);
            line.value = valueName(column);
            line.expected = QString::fromUtf8(field.text);
            line.obtained = index >= 0 ? obtained[size_t(index)] : QString();
            // The texts must agree exactly: "0.10" does not match "0.1". An unknown column fails
            // even when the expected text is empty, since its empty obtained text would otherwise
            // count as a match.
            line.ok = index >= 0 && line.obtained == line.expected;
            lines.push_back(line);
        }
    }
    // The lines already hold finished texts, so restoring the separator does not alter them.
    text::setDecimalSeparator(separator);
    return lines;
}

int failures(const std::vector<CheckLine>& lines) {
    int failed = 0;
    for (const CheckLine& line : lines)
        failed += line.ok ? 0 : 1;
    return failed;
}

QString summary(const std::vector<CheckLine>& lines) {
    const int failed = failures(lines);
    return QStringLiteral("Пройдено: %1, не пройдено: %2").arg(int(lines.size()) - failed).arg(failed);
}

// Cells are parted by tabs, and those of each line must keep the order of the heading.
QString report(const std::vector<CheckLine>& lines) {
    QString text = QStringLiteral("Пример\tВеличина\tОжидается\tПолучено\tВерно\n");
    for (const CheckLine& line : lines)
        text += QStringList{line.example, line.value, line.expected, line.obtained,
                            line.ok ? QStringLiteral("да") : QStringLiteral("НЕТ")}
                    .join(u'\t') +
                u'\n';
    const int failed = failures(lines);
    // Of 40 lines with 2 failed this says "38 passed, 2 failed". The count is of compared results,
    // not of examples.
    text += QStringLiteral("%1 passed, %2 failed\n").arg(int(lines.size()) - failed).arg(failed);
    return text;
}

} // namespace selfcheck
