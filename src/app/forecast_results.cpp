// Forecast window Formforecast: the inputs read, the forecast computed from them and shown, with its
// refusals, its rows, its zone, its places and its zone over time.
#include "app/Forecast.h"

#include "app/forecast_window_text.h"
#include "app/PlacesTable.h"
#include "app/TimePlot.h"
#include "app/maptiles.h"
#include "app/zonedrawing_widget.h"
#include "calc/catalogue.h"
#include "calc/zone_over_time.h"
#include "platform/Controls.h"
#include "text/NumberText.h"
#include "text/Reading.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using calc::ForecastField;
using forecastwindow::className;
using forecastwindow::utf8;

// Reads the forecast form's fields into one input record, runs the calculation on it and spreads
// the result over the window. recompute() drives this: it stores m_input and m_forecast, and the
// show methods work from those two members, so they have to follow it. showPlaces() goes before
// showResults() and showTimePlot(), because the picture, the text record and the series take their
// places from m_places. Latitude, longitude and wind direction bypass m_input: position() parses
// them afresh where they are needed. A value that could not be worked out travels with its reason,
// which is shown in the value's stead.
const QString framed = QStringLiteral("QLineEdit, QComboBox { border: 2px solid #c00000; }");

// A number typed here, with either "." or "," as the decimal separator.
calc::Typed typedNumber(const QString& text) {
    QString t = text.trimmed();
    // Blank is kept apart from unreadable: position() skips an empty field as an input not given,
    // but refuses one whose text is no number.
    if (t.isEmpty())
        return {};
    const QChar separator = text::decimalSeparator();
    // Both marks become the one separator in force, so where that is a comma "2.5" and "2,5" both
    // reach readNumber as "2,5".
    t.replace(u'.', separator).replace(u',', separator);
    if (const std::optional<float> v = text::readNumber(t))
        return calc::Typed::number(*v);
    return {calc::Typed::Unreadable, 0};
}

// The position of a catalogue substance whose name is `text` (case and blanks around aside); 0 for none.
int substanceNamed(const QString& text, bool otherAllowed) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // otherAllowed moves the upper bound to the "other" substance, whose properties are typed by
    // hand. The facility's rows pass false, since there are no property fields for a row.
    const int last = otherAllowed ? calc::otherSubstance : calc::lastCatalogueSubstance;
    // Positions start at 1, which leaves 0 free to mean "no such name"; showRefusals() relies on
    // that to tell an unknown name from a known one.
    for (int position = 1; position <= last; ++position)
        if (utf8(calc::substanceListText(position)).compare(t, Qt::CaseInsensitive) == 0)
            return position;
    return 0;
}

// A QTableWidget cell may hold no item at all; such a cell reads as empty text, the same as one
// that was cleared.
QString cellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

calc::ForecastInput TFormforecast::readInputs() {
    calc::ForecastInput in;
    // Any index other than 1, including no selection, counts as a single substance.
    in.mode = ModeBox->itemIndex() == 1 ? calc::ForecastMode::Facility : calc::ForecastMode::Single;
    in.substance = substanceNamed(SubstanceBox->text(), true);
    for (int i = 0; i < 7; ++i)
        in.otherProperties[i] = typedNumber(m_otherEdits[i]->text());
    in.amount = typedNumber(AmountEdit->text());
    in.layer = typedNumber(LayerEdit->text());
    // Every table row gives one entry, blank rows too, so m_input.substances[r] is table row r.
    // showRefusals() and the duration row in resultRows() index by that; skipping blank rows here
    // would shift them.
    for (int r = 0; r < SubstancesTable->rowCount(); ++r)
        in.substances.push_back({substanceNamed(cellText(SubstancesTable, r, 0), false),
                                 typedNumber(cellText(SubstancesTable, r, 1)),
                                 typedNumber(cellText(SubstancesTable, r, 2))});
    in.wind = typedNumber(WindEdit->text());
    in.temperature = typedNumber(TemperatureEdit->text());
    in.hours = typedNumber(HoursEdit->text());
    // Item 0 of these lists stands for "not chosen" and leaves the input unset. The real choices
    // start at 1, hence the minus one: index 2 becomes enumerator value 1. The order of the items
    // must match the order of the enumeration.
    if (TimeOfDayBox->itemIndex() > 0)
        in.timeOfDay = static_cast<calc::TimeOfDay>(TimeOfDayBox->itemIndex() - 1);
    if (CloudBox->itemIndex() > 0)
        in.cloudiness = static_cast<calc::Cloudiness>(CloudBox->itemIndex() - 1);
    in.snow = SnowBox->isChecked();
    // Same shift, but into the array of classes: item 1 takes stabilityClasses[0]. Leaving item 0
    // selected sets no class by hand.
    if (ClassBox->itemIndex() > 0)
        in.stability = calc::stabilityClasses[ClassBox->itemIndex() - 1];
    in.distance = typedNumber(DistanceEdit->text());
    in.people = typedNumber(PeopleEdit->text());
    in.provision = typedNumber(ProvisionEdit->text());
    if (PlaceBox->itemIndex() > 0)
        in.placement =
            PlaceBox->itemIndex() == 1 ? calc::PeoplePlacement::Open : calc::PeoplePlacement::Sheltered;
    return in;
}

void TFormforecast::recompute() {
    // Showing the results writes controls whose signals would come back here.
    if (m_reading)
        return;
    // The flag is put back on every way out of the method, an exception included, so a failed pass
    // does not leave the form deaf to later edits.
    const QScopedValueRollback<bool> reading(m_reading, true);
    m_input = readInputs();
    m_forecast = calc::wholeForecast(m_input);
    const bool single = m_input.mode == calc::ForecastMode::Single;
    m_substancePages->setCurrentIndex(single ? 0 : 1);
    // The group is as tall as the page shown: the facility's table does not leave one substance's fields an
    // empty band beneath them.
    for (int i = 0; i < m_substancePages->count(); ++i)
        m_substancePages->widget(i)->setSizePolicy(
            QSizePolicy::Preferred,
            i == m_substancePages->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_otherPanel->setVisible(single && m_input.substance == calc::otherSubstance);
    RemoveSubstanceButton->setEnabled(SubstancesTable->rowCount() > 0);
    showRefusals();
    // The order matters: showResults() draws the assessed places and may write them into the
    // record, so m_places must hold this forecast's results by then.
    showPlaces();
    showResults();
    showTimePlot();
}

void TFormforecast::showRefusals() {
    // Each refusable field is rewritten on every pass, with or without a refusal, so a frame left
    // by the previous input disappears once the input is corrected.
    for (auto& [field, refusable] : m_refusable) {
        QString text;
        // A negative row marks a refusal of the form itself; those with a row belong to the
        // facility's table and are handled below. If a field has several refusals, the last one is
        // shown.
        for (const calc::ForecastRefusal& r : m_forecast.refusals)
            if (r.field == field && r.row < 0)
                text = utf8(r.text);
        // A name that was typed but not found replaces the calculation's own text, as position 0
        // alone does not tell it from an empty field.
        if (field == ForecastField::Substance && !SubstanceBox->text().trimmed().isEmpty() &&
            m_input.substance == 0)
            text = QStringLiteral("Нет такого вещества в перечне");
        refusable.field->setStyleSheet(text.isEmpty() ? QString() : framed);
        refusable.refusal->setText(text);
        refusable.refusal->setVisible(!text.isEmpty());
    }
    // The properties of the "other" substance have no label of their own here, so unreadable text
    // gets just the frame.
    for (int i = 0; i < 7; ++i) {
        const bool bad = m_input.otherProperties[i].state == calc::Typed::Unreadable;
        m_otherEdits[i]->setStyleSheet(bad ? framed : QString());
    }
    // The facility's cells: a name that is no catalogue substance, or a refused amount or layer.
    const QSignalBlocker blocker(SubstancesTable);
    for (int r = 0; r < SubstancesTable->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = SubstancesTable->item(r, c);
            // No item means there is nothing to colour; readInputs() has taken the cell as empty.
            if (item == nullptr)
                continue;
            QString text;
            // An empty name is not marked as unknown, though its position is 0 too.
            if (c == 0 && !item->text().trimmed().isEmpty() && m_input.substances[r].substance == 0)
                text = QStringLiteral("Нет такого вещества в перечне");
            for (const calc::ForecastRefusal& refusal : m_forecast.refusals)
                if (refusal.row == r && ((c == 1 && refusal.field == ForecastField::RowAmount) ||
                                         (c == 2 && refusal.field == ForecastField::RowLayer)))
                    text = utf8(refusal.text);
            // Changing an item's background or tooltip makes the table report a changed item, like
            // an edit by the user; the blocker above holds that back. An empty brush restores the
            // normal background.
            item->setBackground(text.isEmpty() ? QBrush() : QBrush(QColor(255, 210, 210)));
            item->setToolTip(text);
        }
    }
    const Position p = position();
    m_positionRefusal->setText(p.refusal);
    m_positionRefusal->setVisible(!p.refusal.isEmpty());
    // position() names at most one refused field, so one edit is framed and the other two are
    // cleared. With no refusal p.refused is null and matches none of them.
    for (platform::Edit* edit : {LatitudeEdit, LongitudeEdit, WindFromEdit})
        edit->setStyleSheet(edit == p.refused ? framed : QString());
}

TFormforecast::Position TFormforecast::position() const {
    Position p;
    // Each entry ties an edit to the member of p it fills, its inclusive limits and the text shown
    // when it is refused. The order of entries decides which refusal is reported first.
    const struct {
        platform::Edit* edit;
        std::optional<double>* to;
        double low, high;
        const char* what;
    } fields[] = {
        {LatitudeEdit, &p.latitude, -90, 90, "Широта — число от −90 до 90"},
        {LongitudeEdit, &p.longitude, -180, 180, "Долгота — число от −180 до 180"},
        {WindFromEdit, &p.windFrom, 0, 360, "Направление ветра — число от 0 до 360° от севера"},
    };
    for (const auto& f : fields) {
        const calc::Typed t = typedNumber(f.edit->text());
        if (t.state == calc::Typed::Empty)
            continue;
        // The range test is written as a negation so that a value that is not a number, for which
        // both comparisons fail, is refused as well.
        if (t.state == calc::Typed::Unreadable || !(t.value >= f.low && t.value <= f.high)) {
            // The first refusal is kept, but the loop goes on. With latitude 95, longitude 200 and
            // wind 270 the latitude is reported, both coordinates stay unset and the wind
            // direction is still stored.
            if (p.refused == nullptr) {
                p.refused = f.edit;
                p.refusal = QString::fromUtf8(f.what);
            }
            continue;
        }
        *f.to = t.value;
    }
    return p;
}

void TFormforecast::showResults() {
    const calc::Forecast& f = m_forecast;
    if (f.stability)
        ClassLabel->setText(
            QStringLiteral("В расчёте: ") + className(*f.stability) +
            (f.stabilityByHand ? QStringLiteral(" (задана вручную)") : QStringLiteral(" (по погоде)")));
    else
        ClassLabel->setText(QStringLiteral("Степень устойчивости: ") + utf8(f.stabilityWhy));

    const std::vector<Row> rows = resultRows();
    // Shrinking the table deletes the items of the surplus rows, and a grown one has cells without
    // items, which the loop below fills in.
    ResultsTable->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const QString cells[] = {row.name, row.shown, row.unit};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = ResultsTable->item(r, c);
            // Items are reused from pass to pass, so text, tooltip, colour and font are all set
            // again below; whatever was skipped would remain from the previous forecast.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                ResultsTable->setItem(r, c, item);
            }
            item->setText(cells[c]);
            // The tooltip gives the unrounded value. For an unknown value the cell already shows
            // the reason, and the tooltip is cleared.
            item->setToolTip(row.known ? row.fullText() : QString());
            // Grey and italic go to the middle column alone, where the reason stands in for a
            // number; the name and the unit keep their normal look.
            item->setForeground(row.known || c != 1 ? palette().text() : QBrush(Qt::darkGray));
            QFont font = item->font();
            font.setItalic(!row.known && c == 1);
            item->setFont(font);
        }
    }
    QStringList notes;
    if (m_input.mode == calc::ForecastMode::Single && f.freeSpill)
        notes << QStringLiteral("Толщина слоя не задана: свободный разлив, 0,05 м по методике.");
    if (m_input.mode == calc::ForecastMode::Facility && !f.freeSpillRows.empty()) {
        QStringList numbers;
        // Rows are counted from 0 in the calculation and from 1 in the window: rows 0 and 2 are
        // named "1, 3".
        for (int r : f.freeSpillRows)
            numbers << QString::number(r + 1);
        notes << QStringLiteral("Толщина слоя не задана (строки %1): свободный разлив, 0,05 м по методике.")
                     .arg(numbers.join(QStringLiteral(", ")));
    }
    NoteLabel->setText(notes.join(u'\n'));
    NoteLabel->setVisible(!notes.isEmpty());
    // The record is composed just while it is switched on, because resultsText() works out the
    // whole zone over time, with a forecast for each of its times.
    if (RecordButton->isChecked())
        RecordText->setPlainText(resultsText());
    ZoneView->setPicture(zonePicture());
    ZoneView->setFrame(mapFrame());
}

void TFormforecast::setTellMissingLibrary(std::function<void(const QString& problem)> tell) {
    ZoneView->setTellMissingLibrary(std::move(tell));
}

void TFormforecast::setMapTiles(maptiles::MapTiles* tiles) {
    m_tiles = tiles;
    // Tiles can become ready or be replaced long after this call, so the frame is rebuilt on each
    // change. With this form as the context object Qt drops the connection when the form is
    // destroyed.
    if (tiles)
        QObject::connect(tiles, &maptiles::MapTiles::changed, this,
                         [this] { ZoneView->setFrame(mapFrame()); });
    // The frame is also set at once: MapTiles signals its first source from its constructor,
    // before anyone can be connected to it. A null pointer takes the map away.
    ZoneView->setFrame(mapFrame());
}

zonedrawing::Frame TFormforecast::mapFrame() const {
    zonedrawing::Frame frame;
    const Position p = position();
    // One coordinate without the other gives no place on the map, so the accident is set when both
    // are valid and otherwise left unset.
    if (p.latitude && p.longitude)
        frame.accident = geo::GeoPoint{*p.latitude, *p.longitude};
    // The source stays owned by MapTiles, which may destroy it when settings change; the frame
    // must be set anew after its changed signal.
    frame.tiles = m_tiles ? m_tiles->source() : nullptr;
    return frame;
}

std::vector<TFormforecast::Row> TFormforecast::resultRows() const {
    // The table and the text record are both built from these rows, so a row added here appears in
    // both.
    const calc::Forecast& f = m_forecast;
    std::vector<Row> rows;
    // A value known, shown as `shown` with `unit`; its full digits carry `fullUnit`.
    const auto known = [&](const QString& name, const QString& shown, const QString& unit, long double v,
                           const QString& fullUnit) {
        // The row keeps two forms of one value: the short text for the table, and all the digits
        // for the tooltip and the record.
        rows.push_back({name, shown, unit, reading::full(v), fullUnit, true});
    };
    const auto unknown = [&](const QString& name, const std::string& why, const QString& unit) {
        rows.push_back({name, utf8(why), unit, QString(), QString(), false});
    };
    // For values whose rounded and full forms share a unit. Times go through known() directly,
    // because their short form is worded and takes no unit while their full form is in hours.
    const auto value = [&](const QString& name, const calc::ForecastValue& v, const QString& unit) {
        if (v.known())
            known(name, reading::rounded(*v.value), unit, *v.value, unit);
        else
            unknown(name, v.why, unit);
    };
    const QString stability = QStringLiteral("Устойчивость воздуха");
    // A class has no digits to add, so its name serves as both the short and the full text, with
    // no unit.
    if (f.stability)
        rows.push_back(
            {stability, className(*f.stability), QString(), className(*f.stability), QString(), true});
    else
        unknown(stability, f.stabilityWhy, QString());
    if (m_input.mode == calc::ForecastMode::Single) {
        value(QStringLiteral("Qэ1, первичное облако"), f.qe1, QStringLiteral("т"));
        value(QStringLiteral("Qэ2, вторичное облако"), f.qe2, QStringLiteral("т"));
    } else {
        value(QStringLiteral("Qэ объекта"), f.qe, QStringLiteral("т"));
    }
    value(QStringLiteral("Глубина зоны заражения"), f.depth, QStringLiteral("км"));
    value(QStringLiteral("Площадь фактического заражения"), f.actualArea, QStringLiteral("км²"));
    value(QStringLiteral("Площадь возможного заражения"), f.possibleArea, QStringLiteral("км²"));
    value(QStringLiteral("Угол сектора"), f.sectorAngle, QStringLiteral("°"));
    const QString hours = QStringLiteral("ч");
    const QString approach = QStringLiteral("Подход облака к объекту");
    // Not being reached is an answer and not a missing value, so the row counts as known; it is
    // tested before the approach time.
    if (f.notReached)
        rows.push_back({approach, reading::notReached, QString(), reading::notReached, QString(), true});
    else if (f.approach.known())
        known(approach, reading::approachTime(*f.approach.value), QString(), *f.approach.value, hours);
    else
        unknown(approach, f.approach.why, QString());
    QString duration = QStringLiteral("Продолжительность заражения");
    // In facility mode the duration belongs to one row of the table, and the heading names that
    // row's substance. A negative longestRow means there is none to name.
    if (m_input.mode == calc::ForecastMode::Facility && f.longestRow >= 0)
        duration += QStringLiteral(" — наибольшая, у вещества «") +
                    utf8(calc::substanceListText(m_input.substances[f.longestRow].substance)) + u'»';
    if (f.duration.known())
        known(duration, reading::duration(*f.duration.value), QString(), *f.duration.value, hours);
    else
        unknown(duration, f.duration.why, QString());
    value(QStringLiteral("Потери людей"), f.loss, QStringLiteral("%"));
    // The number of people lost is a row of its own, added when something was typed for their
    // number. Unreadable text counts as typed, so the row then appears with the reason.
    if (m_input.people.state != calc::Typed::Empty) {
        const QString persons = QStringLiteral("чел.");
        if (f.lostPeople.known())
            known(QStringLiteral("Потери людей"), reading::wholePersons(*f.lostPeople.value), persons,
                  *f.lostPeople.value, persons);
        else
            unknown(QStringLiteral("Потери людей"), f.lostPeople.why, persons);
    }
    return rows;
}

QString TFormforecast::Row::fullText() const {
    // Texts without a unit, such as the stability class, must not get a trailing blank.
    return fullUnit.isEmpty() ? full : full + u' ' + fullUnit;
}

record::ZonePicture TFormforecast::zonePicture() const {
    const calc::Forecast& f = m_forecast;
    record::ZonePicture p;
    p.title = m_input.mode == calc::ForecastMode::Single ? QStringLiteral("Пролив одного АХОВ")
                                                         : QStringLiteral("Разрушение объекта");
    p.windFrom = position().windFrom;
    // Without the wind's direction the drawing cannot stand north up: it says so.
    if (!p.windFrom)
        p.title += QStringLiteral(" — направление ветра не задано");
    // Each early return leaves the reason in p.why and the dimensions unset. The tests run from
    // depth to angle, so with both unknown the depth's reason is given.
    if (!f.depth.known()) {
        p.why = QStringLiteral("Зона не построена: ") + utf8(f.depth.why);
        return p;
    }
    // Written as "not greater than zero" so that a negative depth or one that is not a number also
    // ends here and does not reach the drawing.
    if (!(*f.depth.value > 0)) {
        p.why = QStringLiteral("Глубина зоны равна нулю: зоны заражения нет");
        return p;
    }
    if (!f.sectorAngle.known()) {
        p.why = QStringLiteral("Зона не построена: ") + utf8(f.sectorAngle.why);
        return p;
    }
    p.depth = static_cast<double>(*f.depth.value);
    p.sectorAngle = static_cast<double>(*f.sectorAngle.value);
    // The zone can be drawn without the actual area, so an unknown one does not stop the picture.
    if (f.actualArea.known())
        p.actualArea = static_cast<double>(*f.actualArea.value);
    // A place that was not assessed has no offsets along and across the wind to draw it by, and is
    // left out.
    for (const PlaceResult& r : m_places->results())
        if (r.assessment.assessed)
            p.places.push_back({QString::fromStdString(r.reading.place.name), r.assessment.downwind,
                                r.assessment.crosswind, r.assessment.possible});
    // The object is drawn when a distance was given and is not negative; zero is allowed and puts
    // it at the accident. Its time stays empty when the approach could not be worked out.
    if (m_input.distance.given() && m_input.distance.value >= 0) {
        p.objectDistance = m_input.distance.value;
        p.objectTime = f.notReached         ? reading::notReached
                       : f.approach.known() ? reading::approachTime(*f.approach.value)
                                            : QString();
    }
    return p;
}

QStringList TFormforecast::inputLines() const {
    // "name value unit" for each input typed, the empty ones left out.
    const auto parts = [](const QString& head, std::initializer_list<std::pair<QString, QString>> items) {
        // Returns an empty string when no item has text, so that a heading does not stand alone;
        // such lines are removed at the end of the method.
        QStringList out;
        for (const auto& [name, text] : items)
            if (!text.trimmed().isEmpty())
                out << name + text.trimmed();
        return out.isEmpty() ? QString() : head + out.join(QStringLiteral(", "));
    };
    const QString freeSpill = QStringLiteral("свободный разлив (0,05 м)");
    // The lines take the text of the fields and not the parsed numbers, so the record repeats what
    // was typed, unreadable entries included.
    QStringList lines{ModeBox->text()};
    if (m_input.mode == calc::ForecastMode::Single) {
        lines << parts(
            QStringLiteral("Вещество: "),
            {{QString(), SubstanceBox->text()},
             {QStringLiteral("количество "),
              AmountEdit->text().trimmed().isEmpty() ? QString() : AmountEdit->text() + QStringLiteral(" т")},
             {QStringLiteral("слой "),
              LayerEdit->text().trimmed().isEmpty() ? freeSpill : LayerEdit->text() + QStringLiteral(" м")}});
    } else {
        // The unit is added to the amount only if there is one, since "т" alone would pass for an
        // entry. An empty layer is written as a free spill, so a row's line is kept even when the
        // rest is blank: amount 10 and no layer give "количество 10 т, слой свободный разлив (0,05
        // м)".
        for (int r = 0; r < SubstancesTable->rowCount(); ++r) {
            const QString amount = cellText(SubstancesTable, r, 1).trimmed();
            const QString layer = cellText(SubstancesTable, r, 2).trimmed();
            lines << parts(
                QStringLiteral("Вещество %1: ").arg(r + 1),
                {{QString(), cellText(SubstancesTable, r, 0)},
                 {QStringLiteral("количество "),
                  amount.isEmpty() ? QString() : amount + QStringLiteral(" т")},
                 {QStringLiteral("слой "), layer.isEmpty() ? freeSpill : layer + QStringLiteral(" м")}});
        }
    }
    // Joins a value to its unit but leaves blank text blank, which is what lets parts() drop the
    // entry.
    const auto with = [](const QString& text, const char* unit) {
        return text.trimmed().isEmpty() ? QString() : text.trimmed() + u' ' + QString::fromUtf8(unit);
    };
    lines << parts(QStringLiteral("Погода: "),
                   {{QStringLiteral("ветер "), with(WindEdit->text(), "м/с")},
                    {QStringLiteral("температура "), with(TemperatureEdit->text(), "°C")},
                    {QStringLiteral("время после аварии "), with(HoursEdit->text(), "ч")},
                    {QString(), TimeOfDayBox->text()},
                    {QString(), CloudBox->text()},
                    {QString(), SnowBox->isChecked() ? QStringLiteral("снежный покров") : QString()}});
    lines << parts(QStringLiteral("Объект: "),
                   {{QStringLiteral("расстояние "), with(DistanceEdit->text(), "км")},
                    {QStringLiteral("людей "), PeopleEdit->text()},
                    {QStringLiteral("обеспеченность противогазами "), with(ProvisionEdit->text(), "%")},
                    {QStringLiteral("люди находятся "), PlaceBox->text()}});
    lines << parts(QStringLiteral("Место аварии: "),
                   {{QStringLiteral("широта "), with(LatitudeEdit->text(), "°")},
                    {QStringLiteral("долгота "), with(LongitudeEdit->text(), "°")},
                    {QStringLiteral("ветер дует с "), with(WindFromEdit->text(), "°")}});
    lines.removeAll(QString());
    return lines;
}

QString TFormforecast::resultsText() const {
    QStringList lines = inputLines();
    lines << QString();
    // Name and value are parted by a tab. A known value is written with its full digits, an
    // unknown one as its reason.
    for (const Row& row : resultRows())
        lines << row.name + u'\t' + (row.known ? row.fullText() : row.shown);
    if (const QStringList places = placesLines(); !places.isEmpty()) {
        lines << QString()
              << QStringLiteral("Места (на введённое время после аварии; место, заданное только "
                                "расстоянием, — на оси ветра):");
        lines << places;
    }
    // The zone hour by hour, and at the end of the hazardous effect.
    const timeplot::Series series = timeSeries();
    // The series is empty when the duration or the depth is unknown, and the whole section with
    // its heading is then left out.
    if (!series.zone.empty()) {
        lines << QString()
              << QStringLiteral("Зона во времени (время после аварии: глубина, фронт облака, "
                                "площадь фактического заражения):");
        // Keeps the whole hours and the last moment. The last entry is recognised by its address,
        // so it is written once even if it falls on a whole hour: times 0.5, 1, 1.5 and 1.8 give
        // lines for 1 and 1.8.
        for (const calc::ZoneAtTime& z : series.zone)
            if (z.hours == std::trunc(z.hours) || &z == &series.zone.back())
                lines << timeplot::readout(series, z.hours);
    }
    return lines.join(u'\n');
}

void TFormforecast::showPlaces() {
    const calc::Forecast& f = m_forecast;
    const std::string& why = !f.depth.known()         ? f.depth.why
                             : !f.sectorAngle.known() ? f.sectorAngle.why
                                                      : f.stabilityWhy;
    // Everything read without a test further down is checked here: depth, angle, stability, wind
    // and hours. If wind or hours are the ones absent, the reason chosen above may be empty, and a
    // general text is used.
    if (!f.depth.known() || !f.sectorAngle.known() || !f.stability || !m_input.wind.given() ||
        !m_input.hours.given()) {
        m_places->setNoZone(utf8(why).isEmpty() ? QStringLiteral("зона заражения не рассчитана") : utf8(why));
        return;
    }
    calc::PlacesZone zone;
    zone.depth = static_cast<float>(*f.depth.value);
    zone.sectorAngle = static_cast<float>(*f.sectorAngle.value);
    // Area, duration and accident position are extras: an unknown one is left unset and the places
    // are still assessed.
    if (f.actualArea.known())
        zone.actualArea = static_cast<float>(*f.actualArea.value);
    zone.windSpeed = m_input.wind.value;
    zone.stability = *f.stability;
    if (f.duration.known())
        zone.duration = static_cast<float>(*f.duration.value);
    const Position p = position();
    if (p.latitude && p.longitude)
        zone.accident = calc::LatLon{*p.latitude, *p.longitude};
    zone.windFrom = p.windFrom;
    m_places->setZone(zone, m_input.hours.value);
}

timeplot::Series TFormforecast::timeSeries() const {
    timeplot::Series series;
    if (!m_forecast.duration.known() || !m_forecast.depth.known())
        return series;
    const calc::ForecastInput input = m_input;
    // Each moment is forecast again from the same inputs with the hours replaced, up to the end of
    // the hazardous effect. The known duration is needed as that end, hence the test above.
    series.zone = calc::zoneOverTime(static_cast<float>(*m_forecast.duration.value),
                                     [&input](float hours) { return calc::forecastZoneAt(input, hours); });
    for (const PlaceResult& r : m_places->results())
        if (r.assessment.assessed)
            series.places.push_back({QString::fromStdString(r.reading.place.name),
                                     r.assessment.where.distance, r.assessment.possible});
    return series;
}

// The plot is worked out only while it is shown: each of its times is a whole forecast.
void TFormforecast::showTimePlot() {
    // While another tab is in front the plot keeps its former content, so this method has to run
    // again once the plot's tab is shown.
    if (ResultsTabs->currentWidget() != m_timePlot)
        return;
    const timeplot::Series series = timeSeries();
    if (series.zone.empty())
        m_timePlot->setNoSeries(
            QStringLiteral("Зона во времени не построена: ") +
            utf8(!m_forecast.depth.known() ? m_forecast.depth.why : m_forecast.duration.why));
    else
        m_timePlot->setSeries(series);
}

// The places with their times and losses, and the total, as the record and the document list them.
QStringList TFormforecast::placesLines() const {
    QStringList lines;
    for (const PlaceResult& r : m_places->results()) {
        const calc::PlaceAssessment& a = r.assessment;
        const QString name =
            r.texts.name.trimmed().isEmpty() ? QStringLiteral("(без названия)") : r.texts.name;
        if (!a.assessed) {
            lines << name + QStringLiteral(": не оценено");
            continue;
        }
        QString line =
            name + QStringLiteral(": ") + reading::rounded(a.where.distance) + QStringLiteral(" км");
        // Outside the zone of possible contamination the cloud does not arrive, so there is no
        // approach time or duration to give.
        if (!a.possible) {
            line += QStringLiteral(", облако ") + reading::notReached;
        } else {
            line += QStringLiteral(", в зоне возможного заражения");
            // Whether the place lies in the actual zone may be undecided; an unset answer is
            // treated as no and adds nothing to the line.
            if (a.actual.value_or(false))
                line += QStringLiteral(" и фактического");
            line += QStringLiteral(", подход ") + reading::approachTime(a.approachHours);
            if (a.duration)
                line += QStringLiteral(", длительность ") + reading::duration(*a.duration);
        }
        line += QStringLiteral(", людей %1, потери %2 чел.").arg(r.reading.place.people).arg(a.losses);
        lines << line;
    }
    // Places that were not assessed have lines too, so the total is left out just when the table
    // has no places.
    if (!lines.isEmpty()) {
        const calc::PlacesTotal& t = m_places->total();
        // The second number counts the assessed places and not all of them: of three places with
        // one not assessed and one reached, the line says 1 of 2.
        lines << QStringLiteral("Итого: облако дойдёт до %1 из %2 оценённых мест, в них %3 чел.; возможные "
                                "потери %4 чел.")
                     .arg(t.reached)
                     .arg(std::count_if(m_places->results().begin(), m_places->results().end(),
                                        [](const PlaceResult& r) { return r.assessment.assessed; }))
                     .arg(t.peopleReached)
                     .arg(t.losses);
    }
    return lines;
}
