// Record window Formrec: the calculation record of both roads beside the zone drawn to scale.
#include "app/rec.h"

#include "app/forecast_dialogs.h"
#include "app/maptiles.h"
#include "app/zonedrawing_widget.h"
#include "forecast/record.h"
#include "forecast/zonemap.h"
#include "platform/Controls.h"
#include "platform/WindowLayout.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

// Builds the controls, lays them out, and connects them last. The text stays empty until
// showEvent() fills it. Both roads are kept by reference and must outlive the window; makeDocument
// is kept for printing and for the PDF and ODT files.
TFormrec::TFormrec(platform::Dialogs& dialogs, SingleRoad& single, FacilityRoad& facility,
                   std::function<document::Document()> makeDocument)
    : Form(dialogs, "Formrec", QStringLiteral("Ход расчёта"), QSize(1100, 640)), m_single(single),
      m_facility(facility), m_makeDocument(std::move(makeDocument)) {
    Record = make<QPlainTextEdit>("Record");
    Record->setReadOnly(true);
    // This comes after setReadOnly(), which sets interaction flags of its own and would take the
    // selection by keyboard away again.
    Record->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Record->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The record is changed where it changes; no edit of it is ever undone.
    Record->document()->setUndoRedoEnabled(false);
    // The record's value lists are aligned by blanks.
    Record->setFont(platform::fixedWidthFont());
    Record->setMinimumSize(560, 280);
    ZoneDrawing = make<zonedrawing::ZoneDrawing>("ZoneDrawing");

    FacilityEdit = make<platform::Edit>("FacilityEdit");
    AccidentTimeEdit = make<platform::Edit>("AccidentTimeEdit");
    FacilityEdit->setWidthInDigits(28);
    AccidentTimeEdit->setWidthInDigits(16);
    FacilityEdit->setPlaceholderText(QStringLiteral("название объекта"));
    AccidentTimeEdit->setPlaceholderText(QStringLiteral("дд.мм.гггг чч:мм"));
    auto* facilityLabel = make<platform::Label>("FacilityLabel", QStringLiteral("Объект:"));
    auto* accidentTimeLabel =
        make<platform::Label>("AccidentTimeLabel", QStringLiteral("Дата и время аварии:"));
    facilityLabel->setBuddy(FacilityEdit);
    accidentTimeLabel->setBuddy(AccidentTimeEdit);
    LatitudeEdit = make<platform::Edit>("LatitudeEdit");
    LongitudeEdit = make<platform::Edit>("LongitudeEdit");
    WindFromEdit = make<platform::Edit>("WindFromEdit");
    for (platform::Edit* field : {LatitudeEdit, LongitudeEdit, WindFromEdit})
        field->setWidthInDigits(12);
    auto* latitudeLabel = make<platform::Label>("LatitudeLabel", QStringLiteral("Широта места аварии, °:"));
    auto* longitudeLabel = make<platform::Label>("LongitudeLabel", QStringLiteral("Долгота, °:"));
    auto* windFromLabel =
        make<platform::Label>("WindFromLabel", QStringLiteral("Ветер дует с направления, ° от севера:"));
    latitudeLabel->setBuddy(LatitudeEdit);
    longitudeLabel->setBuddy(LongitudeEdit);
    windFromLabel->setBuddy(WindFromEdit);
    GeoJsonButton = make<platform::Button>("GeoJsonButton", QStringLiteral("Экспорт зон (GeoJSON)…"));
    KmlButton = make<platform::Button>("KmlButton", QStringLiteral("Экспорт зон (KML)…"));
    PrintButton = make<platform::Button>("PrintButton", QStringLiteral("Печать…"));
    PdfButton = make<platform::Button>("PdfButton", QStringLiteral("Сохранить в PDF…"));
    OdtButton = make<platform::Button>("OdtButton", QStringLiteral("Сохранить в ODT…"));
    // The lambda reads the roads and the input fields when it is called, so the summary holds what
    // is entered then, not what was there when the window was made.
    SummaryButton = forecast::addSummaryButton(
        *this, [this] { return summary::document(summary::ofRoads(m_single, m_facility, particulars())); });
    // The order of the labels must be that of the fields in layOut(), which pairs them by index.
    layOut({facilityLabel, accidentTimeLabel, latitudeLabel, longitudeLabel, windFromLabel});

    on(PrintButton, &QPushButton::clicked, &TFormrec::PrintButtonClick);
    on(PdfButton, &QPushButton::clicked, &TFormrec::PdfButtonClick);
    on(OdtButton, &QPushButton::clicked, &TFormrec::OdtButtonClick);
    on(GeoJsonButton, &QPushButton::clicked, &TFormrec::GeoJsonButtonClick);
    on(KmlButton, &QPushButton::clicked, &TFormrec::KmlButtonClick);
    // The drawing turns to the wind as the direction is typed.
    for (platform::Edit* field : {LatitudeEdit, LongitudeEdit, WindFromEdit})
        QObject::connect(field, &QLineEdit::textChanged, this, [this] { redraw(); });
    followRoads();
}

// Places the record and the drawing side by side, sharing the width 3 to 2, with the input fields
// and buttons below. The panes have the one stretch factor of the outer layout, so added height
// goes to them.
void TFormrec::layOut(const std::array<QLabel*, 5>& placementLabels) {
    auto* layout = new QVBoxLayout(scrollingBody());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    auto* panes = new QHBoxLayout;
    panes->setSpacing(6);
    panes->addWidget(Record, 3);
    panes->addWidget(ZoneDrawing, 2);
    layout->addLayout(panes, 1);
    // The position of the accident beside the buttons that use it, the document's buttons below them.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    auto* placement = new QGridLayout;
    placement->setHorizontalSpacing(6);
    placement->setVerticalSpacing(4);
    int row = 0;
    for (platform::Edit* field :
         {FacilityEdit, AccidentTimeEdit, LatitudeEdit, LongitudeEdit, WindFromEdit}) {
        // The row is also the index of the label: row 2 pairs the third label, latitude, with
        // LatitudeEdit. A field added to the list needs its label at the same place and a larger
        // array.
        placement->addWidget(placementLabels[static_cast<std::size_t>(row)], row, 0);
        placement->addWidget(field, row, 1);
        ++row;
    }
    bottom->addLayout(placement);
    bottom->addStretch(1);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    buttons->addWidget(GeoJsonButton, 0, 0);
    buttons->addWidget(KmlButton, 0, 1);
    buttons->addWidget(PrintButton, 1, 0);
    buttons->addWidget(PdfButton, 1, 1);
    buttons->addWidget(SummaryButton, 2, 0);
    buttons->addWidget(OdtButton, 2, 1);
    // The empty row 3 takes the spare height, which keeps the three rows of buttons together at
    // the top beside the five rows of fields.
    buttons->setRowStretch(3, 1);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
}

// Connects the signals of both roads to one single-shot timer, whose timeout runs catchUp().
void TFormrec::followRoads() {
    // Every step of either road, refused or not, brings the shown record up to date once the event loop is
    // back, however many signals the step sent.
    m_rebuild = new QTimer(this);
    m_rebuild->setSingleShot(true);
    // An interval of zero fires when the event loop is next reached. A step that sends depthShown,
    // actualAreaShown and lossesShown in a row thus leads to one update, made after the road has
    // finished the step.
    m_rebuild->setInterval(0);
    QObject::connect(m_rebuild, &QTimer::timeout, this, [this] {
        // The window may have been hidden between the signal and the timeout, so this is asked
        // again.
        if (isVisible())
            catchUp();
    });
    // Signals are ignored while the window is hidden, because showEvent() builds the record anew.
    // Both parameters are generic, so one lambda serves two road classes and signals with
    // different parameters.
    const auto follow = [this](auto* road, auto signal) {
        QObject::connect(road, signal, this, [this] {
            if (isVisible() && !m_rebuild->isActive())
                m_rebuild->start();
        });
    };
    // The braced list of the loop needs pointers of one type, so a signal with other parameters
    // has to be passed to follow() in a call of its own.
    SingleRoad* singleRoad = &m_single;
    for (auto signal : {&SingleRoad::stepLogged, &SingleRoad::stabilityClassDecided, &SingleRoad::depthShown,
                        &SingleRoad::actualAreaShown, &SingleRoad::possibleAreaShown,
                        &SingleRoad::approachShown, &SingleRoad::durationShown, &SingleRoad::lossesShown})
        follow(singleRoad, signal);
    follow(singleRoad, &SingleRoad::equivalentShown);
    follow(singleRoad, &SingleRoad::staleChanged);
    FacilityRoad* facilityRoad = &m_facility;
    for (auto signal : {&FacilityRoad::stepLogged, &FacilityRoad::depthShown, &FacilityRoad::actualAreaShown,
                        &FacilityRoad::possibleAreaShown, &FacilityRoad::lossesShown})
        follow(facilityRoad, signal);
    follow(facilityRoad, &FacilityRoad::entryAdded);
    follow(facilityRoad, &FacilityRoad::entryRemoved);
    follow(facilityRoad, &FacilityRoad::staleChanged);
}

// The record is filled before the window appears. It has to be built whole here, as the steps
// taken while the window was hidden were not followed.
void TFormrec::showEvent(QShowEvent* event) {
    refresh();
    Form::showEvent(event);
}

namespace {

// Applies `change` to `document`, whose blocks are the record's lines.
void applyChange(QTextDocument& document, const record::FollowedRecord::Change& change) {
    // Each line break in the inserted text starts a new block, which keeps block numbers equal to
    // line numbers.
    const QString added = change.added.join(u'\n');
    QTextCursor cursor(&document);
    const int blocks = document.blockCount();
    const bool empty = document.isEmpty();
    if (empty || (change.first == 0 && change.removed >= blocks)) {
        cursor.select(QTextCursor::Document);
        cursor.insertText(added);
        return;
    }
    if (change.first >= blocks) {
        // Lines after the last one.
        cursor.movePosition(QTextCursor::End);
        // The break comes first here: it ends the present last line, and the added lines follow
        // it.
        cursor.insertText(u'\n' + added);
        return;
    }
    const QTextBlock first = document.findBlockByNumber(change.first);
    const int last = change.first + change.removed; // the first block kept after the change
    if (last < blocks) {
        // The selection runs from the start of the first changed line to the start of the kept
        // one, so it includes the break before the kept line. Added text must therefore bring a
        // break at its end, while a pure removal needs none.
        cursor.setPosition(first.position());
        cursor.setPosition(document.findBlockByNumber(last).position(), QTextCursor::KeepAnchor);
        cursor.insertText(change.added.isEmpty() ? QString() : added + u'\n');
        return;
    }
    // The change reaches the last line.
    if (change.added.isEmpty()) {
        const QTextBlock before = first.previous();
        cursor.setPosition(before.position() + before.length() - 1);
    } else {
        cursor.setPosition(first.position());
    }
    // The selection ends with the text, so the added lines go in without a break after them.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.insertText(added);
}

} // namespace

// Builds the record from nothing and sets the text whole, where catchUp() applies changes to the
// text already shown.
void TFormrec::refresh() {
    // An update still pending would find nothing left to do.
    m_rebuild->stop();
    // A new follower forgets the record shown before. The changes its first update reports are not
    // needed, as the text is set whole below.
    m_record = record::FollowedRecord();
    m_record.update(m_single, m_facility);
    // Setting the text puts the view back to the top, so the scroll position is kept and restored;
    // the scroll bar limits it to its range if the text became shorter.
    const int scroll = Record->verticalScrollBar() ? Record->verticalScrollBar()->value() : 0;
    Record->setPlainText(record::toText(m_record.record()));
    Record->verticalScrollBar()->setValue(scroll);
    redraw();
}

// Brings the shown text up to date by editing the changed lines alone. This relies on the text
// being the one of the last update, which is why refresh() sets the text and m_record together.
// Afterwards the number of blocks is compared with the number of lines; an empty record counts as
// 1, since a document has at least one block.
void TFormrec::catchUp() {
    m_rebuild->stop();
    const int scroll = Record->verticalScrollBar()->value();
    QTextDocument& document = *Record->document();
    // The changes of one update are one edit of the text.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    // The changes are applied one after another, so the line numbers of each must count the text
    // as the changes before it have left it.
    for (const record::FollowedRecord::Change& change : m_record.update(m_single, m_facility))
        applyChange(document, change);
    edit.endEditBlock();
    // A line that holds a line break of its own would shift the lines after it: the text is then set whole.
    if (document.blockCount() != std::max(1, m_record.lineCount()))
        Record->setPlainText(record::toText(m_record.record()));
    Record->verticalScrollBar()->setValue(scroll);
    redraw();
}

// Makes the pictures anew from both roads, so it can be called after a step and after a keystroke
// alike. The wind is set on every picture from its own field, so the drawing turns even while the
// coordinates cannot be read as a position.
void TFormrec::redraw() {
    std::vector<record::ZonePicture> pictures = record::zonePictures(m_single, m_facility);
    for (record::ZonePicture& p : pictures)
        p.windFrom = windFrom();
    ZoneDrawing->setFrame(frame());
    ZoneDrawing->setPictures(std::move(pictures));
}

std::optional<double> TFormrec::windFrom() const {
    return zonemap::readWindFrom(WindFromEdit->text());
}

void TFormrec::setTellMissingLibrary(std::function<void(const QString& problem)> tell) {
    ZoneDrawing->setTellMissingLibrary(std::move(tell));
}

// The pointer is not owned and must stay valid while the window uses it; null means a drawing
// without a map. When the tiles report a change, the frame alone is set again, as the zones
// themselves are the same.
void TFormrec::setMapTiles(maptiles::MapTiles* tiles) {
    m_tiles = tiles;
    if (tiles)
        QObject::connect(tiles, &maptiles::MapTiles::changed, this,
                         [this] { ZoneDrawing->setFrame(frame()); });
    ZoneDrawing->setFrame(frame());
}

zonedrawing::Frame TFormrec::frame() const {
    zonedrawing::Frame out;
    // The source is fetched for each frame and not stored in the window, because MapTiles makes a
    // new one when the settings change.
    out.tiles = m_tiles ? m_tiles->source() : nullptr;
    const zonemap::PlacementReading reading =
        zonemap::readPlacement(LatitudeEdit->text(), LongitudeEdit->text(), WindFromEdit->text());
    // While the three texts do not give a placement, as in the middle of typing, the frame is left
    // without an accident point.
    if (reading.placement)
        out.accident = geo::GeoPoint{reading.placement->latitude, reading.placement->longitude};
    return out;
}

// If the operator does not go on with stale results, nothing is printed.
void TFormrec::PrintButtonClick() {
    if (forecast::goOnWithStaleResults(dialogs(), m_single, m_facility))
        forecast::printForecast(dialogs(), m_makeDocument);
}

void TFormrec::PdfButtonClick() {
    if (forecast::goOnWithStaleResults(dialogs(), m_single, m_facility))
        forecast::saveForecastPdf(dialogs(), m_makeDocument, m_pdfName);
}

void TFormrec::OdtButtonClick() {
    forecast::saveForecastOdt(dialogs(), m_makeDocument, m_odtName);
}

// The texts are passed on as typed. The braces fill the members by position, and as all five
// values are strings, a changed order would still compile.
summary::Particulars TFormrec::particulars() const {
    return {FacilityEdit->text(), AccidentTimeEdit->text(), LatitudeEdit->text(), LongitudeEdit->text(),
            WindFromEdit->text()};
}

// The fields go to the export as text, without a check here. The file name has a member of its
// own, apart from that of the KML export.
void TFormrec::GeoJsonButtonClick() {
    if (!forecast::goOnWithStaleResults(dialogs(), m_single, m_facility))
        return;
    zoneexport::exportZones(dialogs(), m_single, m_facility, zoneexport::Format::GeoJson,
                            LatitudeEdit->text(), LongitudeEdit->text(), WindFromEdit->text(), m_geoJsonName);
}

void TFormrec::KmlButtonClick() {
    if (!forecast::goOnWithStaleResults(dialogs(), m_single, m_facility))
        return;
    zoneexport::exportZones(dialogs(), m_single, m_facility, zoneexport::Format::Kml, LatitudeEdit->text(),
                            LongitudeEdit->text(), WindFromEdit->text(), m_kmlName);
}
