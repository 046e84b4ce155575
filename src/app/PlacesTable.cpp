// The places at risk of a forecast, typed or imported, measured against its zone.
#include "app/PlacesTable.h"

#include "batch/places_import.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "text/Errors.h"
#include "text/Reading.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using places::PlaceTexts;

const QString importFilter = QStringLiteral("Места (*.csv *.geojson *.json)");
const QString dash = QStringLiteral("—");
const QColor alarmColour(200, 0, 0);

// The labels are matched to columns by position, so there must be one for each value of
// PlacesTable::Column, in the same order. Moving header sections changes only where a column is
// seen, not its number.
const QStringList headers = {
    QStringLiteral("Название"),
    QStringLiteral("Расстояние, км"),
    QStringLiteral("Широта, °"),
    QStringLiteral("Долгота, °"),
    QStringLiteral("Людей, чел."),
    QStringLiteral("Нахождение людей"),
    QStringLiteral("Противогазы,\n%"),
    QStringLiteral("От места\nаварии"),
    QStringLiteral("Зона возможного\nзаражения"),
    QStringLiteral("Зона фактического\nзаражения"),
    QStringLiteral("Время\nподхода"),
    QStringLiteral("Длительность\nпоражения"),
    QStringLiteral("Возможные\nпотери"),
};

// The list is read in two ways: columnOf indexes it by PlaceField, and appendRow uses its entries
// as indexes into the texts of a place. It must therefore keep the order of PlaceField and hold
// the columns 0 to 6 in the order of the enumeration.
constexpr int inputColumns[] = {PlacesTable::NameColumn,     PlacesTable::DistanceColumn,
                                PlacesTable::LatitudeColumn, PlacesTable::LongitudeColumn,
                                PlacesTable::PeopleColumn,   PlacesTable::PlacementColumn,
                                PlacesTable::ProvisionColumn};

int columnOf(calc::PlaceField field) {
    return inputColumns[static_cast<int>(field)];
}

// Frames a cell red while it holds a reason; the placement is chosen from the two of the losses window.
class FaultFrame : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The column of the index is the logical one, so the test for the placement holds although the
    // header shows the columns in another order.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != PlacesTable::PlacementColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->addItems({places::openText, places::shelteredText});
        // A choice is taken at once, as a list's choice is.
        connect(box, &QComboBox::activated, this,
                [this, box] { emit const_cast<FaultFrame*>(this)->commitData(box); });
        return box;
    }
    // For a text that is not in the list findText gives -1, and max turns it into 0, so the editor
    // opens on the first choice, people in the open.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // Writing to the model raises itemChanged, and through it the table measures the places again.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is drawn first and the frame over it, otherwise the cell's background would
        // cover the frame.
        QStyledItemDelegate::paint(painter, option, index);
        if (index.data(PlacesTable::faultRole).toString().isEmpty())
            return;
        // The same painter goes on to draw other cells, so the red pen must not stay set in it.
        painter->save();
        painter->setPen(QPen(Qt::red, 2));
        // A pen 2 wide reaches 1 to each side of its line. Moving the line in by 1 keeps the frame
        // inside the cell: in a cell 100 wide the lines run at 1 and 99 and cover 0 to 2 and 98 to
        // 100.
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

// A whole number of people.
QString persons(long long people) {
    return QStringLiteral("%1 чел.").arg(people);
}

QString yesNo(bool value) {
    return value ? QStringLiteral("да") : QStringLiteral("нет");
}

} // namespace

PlacesTable::PlacesTable(platform::Dialogs& dialogs, QWidget* parent) : QWidget(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("PlacesPanel"));
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("PlacesTable"));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The name column is left out of the automatic widths, so the operator can drag it and a long
    // name does not push the results away.
    m_table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Interactive);
    m_table->verticalHeader()->setVisible(false);
    // What the cloud does at each place is read first, beside its name; what was typed follows.
    for (int column = WhereColumn; column < ColumnCount; ++column)
        m_table->horizontalHeader()->moveSection(column, column - WhereColumn + 1);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setItemDelegate(new FaultFrame(m_table));
    m_table->setToolTip(QStringLiteral("Места, куда может дойти заражённое облако"));

    m_add = new QPushButton(QStringLiteral("Добавить место"), this);
    m_add->setObjectName(QStringLiteral("AddPlaceButton"));
    m_remove = new QPushButton(QStringLiteral("Удалить место"), this);
    m_remove->setObjectName(QStringLiteral("RemovePlaceButton"));
    m_import = new QPushButton(QStringLiteral("Загрузить из файла…"), this);
    m_import->setObjectName(QStringLiteral("ImportPlacesButton"));
    m_import->setToolTip(
        QStringLiteral("Места из таблицы CSV (name, lat, lon или distance_km, people, place, "
                       "provision_pct) или из точек GeoJSON"));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("PlacesNote"));
    m_note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_import);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_note);

    // Turns a member function without arguments into a slot that runs through platform::runGuarded
    // with this table's dialogs.
    const auto guarded = [this](void (PlacesTable::*handler)()) {
        return [this, handler] { platform::runGuarded(m_dialogs, [this, handler] { (this->*handler)(); }); };
    };
    connect(m_add, &QPushButton::clicked, this, guarded(&PlacesTable::addPlace));
    connect(m_remove, &QPushButton::clicked, this, guarded(&PlacesTable::removePlace));
    connect(m_import, &QPushButton::clicked, this, guarded(&PlacesTable::importPlaces));
    // itemChanged also comes when the program fills cells itself; m_filling marks that time and
    // keeps half-filled rows from being measured. The signal goes out after recompute, so a
    // receiver finds results() and total() already up to date.
    connect(m_table, &QTableWidget::itemChanged, this, [this] {
        if (m_filling)
            return;
        platform::runGuarded(m_dialogs, [this] { recompute(); });
        emit placesChanged();
    });
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });

    // The reason must be set before the first recompute, which writes it into the note and also
    // creates the total row.
    m_noZone = QStringLiteral("зона заражения ещё не рассчитана");
    recompute();
}

// The places are measured against the zone alone; the hours are kept only for the note. A new zone
// is no change of the places, so placesChanged is not emitted.
void PlacesTable::setZone(const calc::PlacesZone& zone, float hours) {
    m_zone = zone;
    m_hours = hours;
    recompute();
}

// Dropping the zone leaves every place unassessed at the next recompute; the reason then appears
// in the note and in the tooltips of the result cells.
void PlacesTable::setNoZone(const QString& why) {
    m_zone.reset();
    m_noZone = why;
    recompute();
}

std::vector<PlaceTexts> PlacesTable::places() const {
    std::vector<PlaceTexts> out;
    // The last row is the total and is never read as a place: with 3 rows, rows 0 and 1 are
    // returned. Writing row + 1 on the left also makes an empty table give no places.
    for (int row = 0; row + 1 < m_table->rowCount(); ++row)
        out.push_back({cellText(row, NameColumn), cellText(row, DistanceColumn),
                       cellText(row, LatitudeColumn), cellText(row, LongitudeColumn),
                       cellText(row, PeopleColumn), cellText(row, PlacementColumn),
                       cellText(row, ProvisionColumn)});
    return out;
}

// The table is emptied completely, the total row included; appendRow or recompute puts that row
// back. Measuring is done once, after the last place is in.
void PlacesTable::setPlaces(const std::vector<PlaceTexts>& places) {
    m_filling = true;
    m_table->setRowCount(0);
    m_filling = false;
    for (const PlaceTexts& p : places)
        appendRow(p);
    recompute();
}

// places() returns its own copy of the texts, so setPlaces can empty the table and still build
// every row afresh, with result cells that cannot be edited.
void PlacesTable::rowsRestored() {
    // The rows come back as they were kept, the total row last.
    setPlaces(places());
}

// A cell that has no item yet reads as empty text.
QString PlacesTable::cellText(int row, int column) const {
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text() : QString();
}

// Inserts one place above the total row. It neither measures nor signals, so the caller must call
// recompute when its rows are in.
void PlacesTable::appendRow(const PlaceTexts& texts) {
    m_filling = true;
    // The total row stays last.
    if (m_table->rowCount() == 0)
        m_table->setRowCount(1);
    // This is the index of the total row, and inserting there pushes it down: with 3 rows the new
    // place becomes row 2 and the total row 3.
    const int row = m_table->rowCount() - 1;
    m_table->insertRow(row);
    // A short form read from a file is shown as the list's text it stands for.
    const places::PlaceReading reading = places::readPlace(texts);
    const bool placementRead =
        std::none_of(reading.faults.begin(), reading.faults.end(),
                     [](const places::FieldFault& f) { return f.field == calc::PlaceField::Placement; });
    // A placement that cannot be read stays as it was given, so the operator sees the faulty text
    // inside its red frame.
    QString placement = texts.placement;
    if (placementRead)
        placement = reading.place.placement == calc::PeoplePlacement::Sheltered ? places::shelteredText
                                                                                : places::openText;
    // The texts are picked by column number below, so they must stand in the order of the input
    // columns.
    const QString values[] = {texts.name,   texts.distance, texts.latitude, texts.longitude,
                              texts.people, placement,      texts.provision};
    for (int column : inputColumns)
        m_table->setItem(row, column, new QTableWidgetItem(values[column]));
    // The result cells get no editable flag: they can be selected and read but not typed into.
    for (int column = WhereColumn; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, column, item);
    }
    m_filling = false;
}

// A new place starts with nobody in it, in the open and without gas masks; its name, distance and
// coordinates are left for the operator.
void PlacesTable::addPlace() {
    appendRow({QString(), QString(), QString(), QString(), QStringLiteral("0"), places::openText,
               QStringLiteral("0")});
    recompute();
    // The last row is the total, so the new place is the one before it: after the first place is
    // added there are 2 rows and this gives 0.
    const int row = m_table->rowCount() - 2;
    m_table->setCurrentCell(row, NameColumn);
    m_table->editItem(m_table->item(row, NameColumn));
    emit placesChanged();
}

void PlacesTable::removePlace() {
    const int row = m_table->currentRow();
    // There is nothing to remove when no cell is current, which gives -1, or when the current row
    // is the total.
    if (row < 0 || row + 1 >= m_table->rowCount())
        return;
    m_filling = true;
    m_table->removeRow(row);
    m_filling = false;
    recompute();
    emit placesChanged();
}

// A file is taken whole or not at all: rows are added only after it has been read and found
// without faults. They join the places already in the table.
void PlacesTable::importPlaces() {
    const std::optional<QString> path = m_dialogs.askOpenFileName(importFilter, m_lastImport);
    if (!path)
        return;
    // The path is remembered before the file is read, so the next dialog starts from it even if
    // this import is refused.
    m_lastImport = *path;
    places::Import in;
    try {
        in = places::importPlaces(*path);
    } catch (const text::FileError& e) {
        m_dialogs.showError(QString::fromUtf8(e.what()));
        return;
    }
    if (!in.faults.isEmpty()) {
        m_dialogs.showError(places::faultsMessage(QFileInfo(*path).fileName(), in.faults));
        return;
    }
    for (const PlaceTexts& p : in.places)
        appendRow(p);
    recompute();
    emit placesChanged();
}

// Rebuilds everything from the cells: the texts are read, each place is measured, the total is
// made, and then the rows and the note are written. Result i belongs to table row i, so every
// change to the rows must be followed by this call.
void PlacesTable::recompute() {
    const std::vector<PlaceTexts> typed = places();
    m_results.clear();
    std::vector<calc::PlaceAssessment> assessments;
    std::vector<calc::Place> read;
    for (const PlaceTexts& texts : typed) {
        // A place with faults, or any place while there is no zone, keeps its empty assessment and
        // does not stop the others from being measured.
        PlaceResult r{texts, places::readPlace(texts), {}};
        if (r.reading.faults.empty() && m_zone)
            r.assessment = calc::assessPlace(r.reading.place, *m_zone);
        // Both lists get an entry for every place, assessed or not, so that the same index means
        // the same place in each.
        assessments.push_back(r.assessment);
        read.push_back(r.reading.place);
        m_results.push_back(std::move(r));
    }
    m_total = calc::placesTotal(assessments, read);

    // What is shown follows from what was typed: no change of it is a change of the places.
    const QSignalBlocker blocker(m_table);
    // showTotal writes to the last row, so even a table without places needs one row.
    if (m_table->rowCount() == 0)
        m_table->setRowCount(1);
    for (int row = 0; row < static_cast<int>(m_results.size()); ++row)
        showRow(row, m_results[row]);
    showTotal();
    m_table->viewport()->update();

    const QString axis = QStringLiteral("Место, заданное только расстоянием, считается лежащим на оси ветра "
                                        "(худший случай).");
    if (m_zone)
        m_note->setText(QStringLiteral("Места оценены по зоне на введённое время после аварии: %1 ч. ")
                            .arg(reading::rounded(m_hours)) +
                        axis);
    else
        m_note->setText(QStringLiteral("Места не оценены: %1. ").arg(m_noZone) + axis);
    // The number of rows may have changed, and with it whether the current row is a place.
    updateButtons();
}

// Text, tooltip and colour are all replaced at each call, so an argument left out clears what an
// earlier calculation put there; a cell that is no longer an alarm returns to the default colour.
// A missing cell is created read-only.
void PlacesTable::setResult(int row, int column, const QString& text, const QString& tip, bool alarm) {
    QTableWidgetItem* item = m_table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, column, item);
    }
    item->setText(text);
    item->setToolTip(tip);
    item->setForeground(alarm ? QBrush(alarmColour) : QBrush());
}

void PlacesTable::showRow(int row, const PlaceResult& r) {
    // Each input cell framed red with its reasons, or plain.
    for (int column : inputColumns) {
        QStringList reasons;
        for (const places::FieldFault& f : r.reading.faults)
            if (columnOf(f.field) == column)
                reasons << f.reason;
        // One field may have several reasons, each on its own line. Without any, the text is
        // empty, which clears the old tooltip and tells FaultFrame to draw no frame.
        const QString why = reasons.join(u'\n');
        if (QTableWidgetItem* item = m_table->item(row, column)) {
            item->setData(faultRole, why);
            item->setToolTip(why);
        }
    }

    const calc::PlaceAssessment& a = r.assessment;
    // The reasons are tried from the place outwards: its own faulty fields first, then the missing
    // coordinates of the accident, and last the missing zone.
    if (!a.assessed) {
        QString why;
        if (!r.reading.faults.empty())
            why = QStringLiteral("Исправьте поля, обведённые красным");
        else if (a.noAccident)
            why = QStringLiteral("Укажите широту и долготу места аварии");
        else
            why = QStringLiteral("Места не оценены: %1").arg(m_noZone);
        for (int column = WhereColumn; column < ColumnCount; ++column)
            setResult(row, column, dash, why);
        return;
    }
    // The cell shows the rounded value and the tooltip the full one; the approach time and the
    // duration below are shown in the same way.
    QString where = reading::rounded(a.where.distance) + QStringLiteral(" км");
    QString whereTip = reading::full(a.where.distance) + QStringLiteral(" км");
    if (a.where.bearing) {
        // A negative bearing is turned into the 0 to 360 range: -90 becomes 270.
        const double bearing = *a.where.bearing < 0 ? *a.where.bearing + 360 : *a.where.bearing;
        where += QStringLiteral(", %1°").arg(reading::rounded(bearing));
        whereTip += QStringLiteral(", азимут %1°").arg(reading::full(bearing));
    } else {
        whereTip += QStringLiteral(", на оси ветра");
    }
    setResult(row, WhereColumn, where, whereTip);
    setResult(row, PossibleColumn, yesNo(a.possible), QString(), a.possible);
    // An area that was not calculated gives a dash with its reason, so that it is not mistaken for
    // an answer of no.
    if (a.actual)
        setResult(row, ActualColumn, yesNo(*a.actual), QString(), *a.actual);
    else
        setResult(row, ActualColumn, dash,
                  QStringLiteral("Площадь зоны фактического заражения не рассчитана"));
    // A place the cloud does not reach has no duration and zero losses. All the remaining cells
    // are still written, so nothing is left from an earlier zone that did reach it.
    if (!a.possible) {
        setResult(row, ApproachColumn, reading::notReached);
        setResult(row, DurationColumn, dash);
        setResult(row, LossesColumn, persons(0), QStringLiteral("Облако не дойдёт до места"));
        return;
    }
    setResult(row, ApproachColumn, reading::approachTime(a.approachHours),
              reading::full(a.approachHours) + QStringLiteral(" ч"), true);
    if (a.duration)
        setResult(row, DurationColumn, reading::duration(*a.duration),
                  reading::full(*a.duration) + QStringLiteral(" ч"));
    else
        setResult(row, DurationColumn, dash, QStringLiteral("Длительность не рассчитана"));
    // The tooltip shows what the losses are made of, the people typed and the loss percentage; the
    // number in the cell comes from the assessment.
    setResult(row, LossesColumn, persons(a.losses),
              QStringLiteral("%1 чел. × %2 %").arg(r.reading.place.people).arg(reading::full(a.lossPercent)),
              true);
}

void PlacesTable::showTotal() {
    const int row = m_table->rowCount() - 1;
    // Every cell is cleared first, which also creates the missing ones, so the items used below
    // exist and old totals disappear.
    for (int column = 0; column < ColumnCount; ++column)
        setResult(row, column, QString());
    setResult(row, NameColumn, QStringLiteral("Итого"));
    QFont bold = m_table->font();
    bold.setBold(true);
    m_table->item(row, NameColumn)->setFont(bold);
    // Without places only the caption of the row remains, not a line of zeros.
    if (m_results.empty())
        return;
    setResult(row, PeopleColumn, QString::number(m_total.people),
              QStringLiteral("Люди в местах, которые удалось оценить"));
    // Only assessed places are counted, each adding 1. Of 5 places with one faulty and two
    // reached, the cell reads 2 out of 4.
    int assessed = 0;
    for (const PlaceResult& r : m_results)
        assessed += r.assessment.assessed;
    setResult(row, PossibleColumn, QStringLiteral("%1 из %2").arg(m_total.reached).arg(assessed),
              QStringLiteral("В зоне: %1 чел.").arg(m_total.peopleReached), m_total.reached > 0);
    setResult(row, LossesColumn, persons(m_total.losses), QString(), m_total.losses > 0);
    m_table->item(row, LossesColumn)->setFont(bold);
}

// This is the same condition removePlace checks: a row must be current and must not be the total.
void PlacesTable::updateButtons() {
    const int row = m_table->currentRow();
    m_remove->setEnabled(row >= 0 && row + 1 < m_table->rowCount());
}
