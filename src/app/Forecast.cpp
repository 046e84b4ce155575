// Forecast window Formforecast: the whole forecast in one window, recomputed as the operator types; its
// controls, their layout and its keys.
#include "app/Forecast.h"

#include "app/forecast_window_text.h"
#include "app/PlacesTable.h"
#include "app/TimePlot.h"
#include "app/forecast_dialogs.h"
#include "app/zonedrawing_widget.h"
#include "calc/catalogue.h"
#include "platform/Controls.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

using calc::ForecastField;
using forecastwindow::className;
using forecastwindow::utf8;

// Dark red, set on the labels that refusalLabel makes, so a refusal under a field and the one for
// the accident's position look alike.
const QString refusalStyle = QStringLiteral("color: #c00000;");

// Lists the catalogue names in catalogue order, positions counting from 1. SubstanceBox puts an
// empty line before this list, so there the item's index equals the catalogue position; the
// table's editor has no such line, so there the index is one less than the position.
QStringList substanceNames(bool otherAllowed) {
    QStringList names;
    // Both bounds are inclusive: the loop stops at the entry for a substance outside the catalogue
    // when it is allowed, and at the last catalogued one when it is not.
    const int last = otherAllowed ? calc::otherSubstance : calc::lastCatalogueSubstance;
    for (int position = 1; position <= last; ++position)
        names << utf8(calc::substanceListText(position));
    return names;
}

// Typing filters the list: every name that holds the typed letters.
void filterAsTyped(QComboBox* box) {
    // The completer searches the box's own model, so it offers the items of the list itself and
    // needs no second copy. The box must already be editable: Qt refuses a completer on a box
    // without a line edit.
    auto* completer = new QCompleter(box->model(), box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Letters from the middle of a name find it too. This needs the popup mode set next, since
    // inline completion can only continue a text from its beginning.
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
}

// The substance cell of the facility's table is chosen from the catalogue, typing filtering the list.
class SubstanceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The editor depends on the column: column 0 gets an editable list, while the amount and the
    // layer keep Qt's ordinary cell editor. The other two overrides tell the editors apart by
    // type, so a new kind of editor made here must be handled in both of them.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != 0)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // A name typed and confirmed goes to the cell and is not added to the drop-down list.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The entry for a substance outside the catalogue is left out: its properties have fields
        // on the single-spill page, but the table has columns just for name, amount and layer.
        box->addItems(substanceNames(false));
        filterAsTyped(box);
        return box;
    }
    // The cell's text is set as edit text and not looked up in the list. An unfinished or unknown
    // name therefore comes back as it was typed, and an empty cell opens as an empty box, where
    // the box alone would show its first item.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setEditText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // Takes the text in the box, not the chosen index, so a name that matches no item still
    // reaches the cell. Writing it raises the table's itemChanged, which the constructor connects
    // to recompute.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

// Builds the window in a fixed order: the controls, the groups and panes that hold them, the Tab
// order, the connections, then one recompute. The connections come late on purpose: filling a list
// earlier would call recompute while the refusal labels, the places and the plot do not exist yet.
// The commands are functions handed in by the caller, and either of the scenario ones may be
// empty.
TFormforecast::TFormforecast(platform::Dialogs& dialogs, Commands commands)
    : Form(dialogs, "Formforecast", QStringLiteral("Прогноз последствий аварии"), QSize(1280, 720)),
      m_commands(std::move(commands)) {
    using platform::Edit;
    using platform::Label;

    // The controls, in the order Tab visits them.
    ModeBox = make<platform::ComboBox>("ModeBox",
                                       QStringList{QStringLiteral("Пролив одного АХОВ"),
                                                   QStringLiteral("Разрушение объекта с несколькими АХОВ")});
    // Item 0 is the spill of one substance. The two items stand in the same order as the two pages
    // added to m_substancePages below.
    ModeBox->choose(0);
    ModeBox->setToolTip(QStringLiteral("Что случилось: пролив одного вещества или разрушение объекта"));

    // The empty first line stands for no substance chosen yet. It also shifts the names by one, so
    // item 1 is catalogue position 1.
    SubstanceBox = make<platform::ComboBox>("SubstanceBox", QStringList{QString()} + substanceNames(true));
    filterAsTyped(SubstanceBox);
    // Enter in the filtered list takes the line chosen, or the name as typed, and moves on as Enter does in
    // every input: the list alone would only close.
    SubstanceBox->completer()->popup()->installEventFilter(this);
    SubstanceBox->setToolTip(QStringLiteral("Разлившееся вещество; начните вводить название"));
    AmountEdit = make<Edit>("AmountEdit");
    AmountEdit->setToolTip(QStringLiteral("Количество разлившегося вещества Q₀, т"));
    LayerEdit = make<Edit>("LayerEdit");
    LayerEdit->setToolTip(
        QStringLiteral("Толщина слоя жидкости h, м; пусто — свободный разлив (0,05 м по методике)"));
    // The seven properties of a substance outside the catalogue. Their order here is the order of
    // otherUnits and otherCaptions further down: index 3, named OtherEdit4, is the saturated
    // vapour pressure in mm Hg. Reordering one of the three means reordering the others.
    for (int i = 0; i < 7; ++i) {
        m_otherEdits.push_back(make<Edit>(QStringLiteral("OtherEdit%1").arg(i + 1).toLatin1().constData()));
    }
    // Starts without rows; AddSubstanceButtonClick appends them one at a time with their three
    // cells.
    SubstancesTable = make<QTableWidget>("SubstancesTable", 0, 3);
    SubstancesTable->setHorizontalHeaderLabels(
        {QStringLiteral("Вещество"), QStringLiteral("Количество, т"), QStringLiteral("Толщина слоя, м")});
    SubstancesTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SubstancesTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    SubstancesTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The row height follows the font, with 10 px to spare for the cell editor's frame: a font 16
    // px high gives rows of 26 px. The minimum height below is counted from this value, so it has
    // to be set first.
    SubstancesTable->verticalHeader()->setDefaultSectionSize(SubstancesTable->fontMetrics().height() + 10);
    // The table does not take ownership of its delegate; making the table its parent is what gets
    // it deleted.
    SubstancesTable->setItemDelegate(new SubstanceDelegate(SubstancesTable));
    // Five substances in view; more scroll.
    SubstancesTable->setMinimumHeight(SubstancesTable->horizontalHeader()->sizeHint().height() +
                                      5 * SubstancesTable->verticalHeader()->defaultSectionSize() + 4);
    // A cell opens for editing as soon as it is clicked or becomes current, with no double click
    // or F2.
    SubstancesTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Without this, Tab would walk from cell to cell and the Tab order set below would stop at the
    // table.
    SubstancesTable->setTabKeyNavigation(false);
    SubstancesTable->setToolTip(
        QStringLiteral("Вещества объекта: название, количество (т) и толщина слоя (м; пусто — свободный "
                       "разлив)"));
    AddSubstanceButton = make<platform::Button>("AddSubstanceButton", QStringLiteral("Добавить вещество"));
    RemoveSubstanceButton =
        make<platform::Button>("RemoveSubstanceButton", QStringLiteral("Удалить вещество"));

    WindEdit = make<Edit>("WindEdit");
    WindEdit->setToolTip(QStringLiteral("Скорость ветра v на высоте 10 м, м/с"));
    TemperatureEdit = make<Edit>("TemperatureEdit");
    TemperatureEdit->setToolTip(QStringLiteral("Температура воздуха t, °C"));
    HoursEdit = make<Edit>("HoursEdit");
    HoursEdit->setToolTip(QStringLiteral("Время, прошедшее после аварии N, ч"));
    // Here, and in the cloud and place lists, the empty first item means that nothing has been
    // stated, so a fresh window does not pass off a default as the operator's choice.
    TimeOfDayBox = make<platform::ComboBox>(
        "TimeOfDayBox", QStringList{QString(), QStringLiteral("ночь"), QStringLiteral("утро"),
                                    QStringLiteral("день"), QStringLiteral("вечер")});
    TimeOfDayBox->setToolTip(
        QStringLiteral("Время суток: по нему определяется степень устойчивости воздуха"));
    CloudBox = make<platform::ComboBox>("CloudBox", QStringList{QString(), QStringLiteral("ясно"),
                                                                QStringLiteral("переменная"),
                                                                QStringLiteral("сплошная")});
    CloudBox->setToolTip(QStringLiteral("Облачность: по ней определяется степень устойчивости воздуха"));
    SnowBox = make<platform::CheckBox>("SnowBox", QStringLiteral("Снежный покров"));
    SnowBox->setToolTip(QStringLiteral("Есть ли снежный покров: по нему определяется степень устойчивости"));
    // Item 0 leaves the stability class to the weather inputs; the other three set it by hand.
    // Their names come from className rather than being spelled out again, so the wording is kept
    // in one place.
    ClassBox = make<platform::ComboBox>("ClassBox", QStringList{QStringLiteral("по погоде"),
                                                                className(calc::StabilityClass::Inversion),
                                                                className(calc::StabilityClass::Isothermy),
                                                                className(calc::StabilityClass::Convection)});
    ClassBox->choose(0);
    ClassBox->setToolTip(QStringLiteral(
        "Степень вертикальной устойчивости воздуха: по погоде или задать вручную (для обоих случаев)"));
    ClassLabel = make<Label>("ClassLabel");
    ClassLabel->setToolTip(QStringLiteral("Степень вертикальной устойчивости воздуха, принятая в расчёте"));

    DistanceEdit = make<Edit>("DistanceEdit");
    DistanceEdit->setToolTip(QStringLiteral("Расстояние от места аварии до объекта R, км"));
    PeopleEdit = make<Edit>("PeopleEdit");
    PeopleEdit->setToolTip(QStringLiteral("Число людей на объекте, чел."));
    ProvisionEdit = make<Edit>("ProvisionEdit");
    ProvisionEdit->setToolTip(QStringLiteral("Обеспеченность людей противогазами p, %"));
    PlaceBox =
        make<platform::ComboBox>("PlaceBox", QStringList{QString(), QStringLiteral("открыто"),
                                                         QStringLiteral("в простейших укрытиях, зданиях")});
    PlaceBox->setToolTip(QStringLiteral("Где находятся люди"));

    FacilityEdit = make<Edit>("FacilityEdit");
    FacilityEdit->setToolTip(QStringLiteral("Объект, на котором произошла авария, для сводки прогноза"));
    AccidentTimeEdit = make<Edit>("AccidentTimeEdit");
    AccidentTimeEdit->setToolTip(QStringLiteral("Дата и время аварии, для сводки прогноза"));
    AccidentTimeEdit->setPlaceholderText(QStringLiteral("дд.мм.гггг чч:мм"));
    LatitudeEdit = make<Edit>("LatitudeEdit");
    LatitudeEdit->setToolTip(QStringLiteral("Широта места аварии, градусы (от −90 до 90; «.» или «,»)"));
    LongitudeEdit = make<Edit>("LongitudeEdit");
    LongitudeEdit->setToolTip(QStringLiteral("Долгота места аварии, градусы (от −180 до 180; «.» или «,»)"));
    WindFromEdit = make<Edit>("WindFromEdit");
    WindFromEdit->setToolTip(
        QStringLiteral("Откуда дует ветер, градусы от севера по часовой стрелке (от 0 до 360)"));
    // The lists as wide as their usual items, not as their longest: the results need the room.
    for (platform::ComboBox* box : findChildren<platform::ComboBox*>()) {
        // This loop reaches the lists that are children of the window at this moment, so a new
        // list has to be made above it to get the same width rule.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The width is counted in characters: 16 for the two lists with the longest items, 10 for
        // the others. A longer item is still shown whole in the tooltip-free drop-down or by
        // scrolling the text.
        box->setMinimumContentsLength(box == PlaceBox || box == ModeBox ? 16 : 10);
    }

    ResultsTable = make<QTableWidget>("ResultsTable", 0, 3);
    ResultsTable->setHorizontalHeaderLabels(
        {QStringLiteral("Величина"), QStringLiteral("Значение"), QStringLiteral("Единица")});
    ResultsTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ResultsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ResultsTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ResultsTable->verticalHeader()->hide();
    // Rows follow their wrapped texts whenever the columns change width, not only when the values change.
    ResultsTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows are sized to their texts, which alone would pack one-line rows tightly; this keeps them
    // at least 8 px higher than the font.
    ResultsTable->verticalHeader()->setMinimumSectionSize(ResultsTable->fontMetrics().height() + 8);
    ResultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultsTable->setWordWrap(true);
    NoteLabel = make<Label>("NoteLabel");
    NoteLabel->setWordWrap(true);
    ZoneView = make<zonedrawing::ZoneView>("ZoneView");
    ZoneView->setMinimumWidth(400);

    // Being checkable, the button itself holds whether the record or the table is shown;
    // RecordButtonClick reads that state and keeps no flag of its own.
    RecordButton = make<platform::Button>("RecordButton", QStringLiteral("Ход расчёта"));
    RecordButton->setCheckable(true);
    RecordButton->setToolTip(QStringLiteral("Показать ход расчёта вместо таблицы (Ctrl+R)"));
    PdfButton = make<platform::Button>("PdfButton", QStringLiteral("Сохранить в PDF…"));
    PrintButton = make<platform::Button>("PrintButton", QStringLiteral("Печать…"));
    PrintButton->setToolTip(QStringLiteral("Напечатать прогноз (Ctrl+P)"));
    OdtButton = make<platform::Button>("OdtButton", QStringLiteral("Сохранить в ODT…"));
    // The summary is built when the function is called, from the inputs as they are then; a
    // document passed here directly would be that of an empty window.
    SummaryButton =
        forecast::addSummaryButton(*this, [this] { return summary::document(forecastSummary()); });
    GeoJsonButton = make<platform::Button>("GeoJsonButton", QStringLiteral("Экспорт зон (GeoJSON)…"));
    KmlButton = make<platform::Button>("KmlButton", QStringLiteral("Экспорт зон (KML)…"));
    CopyButton = make<platform::Button>("CopyButton", QStringLiteral("Копировать"));
    CopyButton->setToolTip(QStringLiteral("Скопировать результаты с полными значениями"));

    // The inputs, each with its unit beside it and the refusal after it.
    const auto refusalLabel = [this](const char* name) {
        // A refusal starts hidden, and a hidden widget takes no height in the grid, so the row
        // kept for it below a field does not show until there is something to say.
        auto* label = make<Label>(name);
        label->setStyleSheet(refusalStyle);
        label->setWordWrap(true);
        label->hide();
        return label;
    };
    // Adds one input to a grid: caption, field and unit in columns 0 to 2. The caller's row moves
    // on by one, or by two when the field can be refused, as its message gets a row of its own. In
    // the weather group wind takes rows 0 and 1, temperature 2 and 3, hours 4 and 5, the time of
    // day 6.
    const auto addField = [&](QGridLayout* grid, int& row, const QString& caption, QWidget* field,
                              const QString& unit, std::optional<ForecastField> refusable) {
        auto* label = new QLabel(caption);
        // Ties the caption to its field, which lets assistive tools read the caption as the
        // field's name.
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit), row, 2);
        if (refusable) {
            // The label is named after its field: AmountEdit gets AmountEditRefusal. The bytes are
            // held in a variable because the pointer passed on the next line is valid only while
            // they exist.
            const QByteArray name = field->objectName().toLatin1() + "Refusal";
            QLabel* refusal = refusalLabel(name.constData());
            grid->addWidget(refusal, row + 1, 0, 1, 3);
            // Records which field and which label belong to a ForecastField, so that a refusal
            // given for that input can be matched to its place in the window. An input added
            // without a ForecastField has no entry here.
            m_refusable.push_back({*refusable, {field, refusal}});
            ++row;
        }
        ++row;
    };

    auto* substanceGroup = new QGroupBox(QStringLiteral("Вещество"));
    auto* substanceLayout = new QVBoxLayout(substanceGroup);
    auto* modeRow = new QHBoxLayout;
    auto* modeLabel = new QLabel(QStringLiteral("Случай:"));
    modeLabel->setBuddy(ModeBox);
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(ModeBox, 1);
    substanceLayout->addLayout(modeRow);
    // Both cases share one place in the group, one page visible at a time: page 0 for the single
    // spill, page 1 for the facility, in the order of ModeBox's items.
    m_substancePages = new QStackedWidget;
    auto* singlePage = new QWidget;
    auto* single = new QGridLayout(singlePage);
    single->setContentsMargins(0, 0, 0, 0);
    // One counter serves the single-spill, weather, object and position grids in turn and is set
    // back to 0 for each; addField advances it by reference.
    int row = 0;
    addField(single, row, QStringLiteral("Вещество:"), SubstanceBox, QString(), ForecastField::Substance);
    // The seven property fields sit in a panel of their own, so they can be shown or hidden
    // together. In the page's grid the panel takes a single row, between the substance and the
    // amount.
    m_otherPanel = new QWidget;
    auto* other = new QGridLayout(m_otherPanel);
    other->setContentsMargins(12, 0, 0, 0);
    const QString otherUnits[] = {QStringLiteral("кДж/(кг·°C)"),
                                  QStringLiteral("°C"),
                                  QStringLiteral("кДж/кг"),
                                  QStringLiteral("мм рт. ст."),
                                  QString(),
                                  QString(),
                                  QStringLiteral("т/м³")};
    const QString otherCaptions[] = {QStringLiteral("Удельная теплоёмкость жидкости:"),
                                     QStringLiteral("Разница температур до и после:"),
                                     QStringLiteral("Удельная теплота испарения:"),
                                     QStringLiteral("Давление насыщенного пара:"),
                                     QStringLiteral("Молекулярный вес:"),
                                     QStringLiteral("Отношение токсодоз хлора и вещества:"),
                                     QStringLiteral("Плотность жидкости:")};
    // The panel has its own grid and so its own counter; the page's row must keep its value for
    // the fields that follow the panel.
    int otherRow = 0;
    for (int i = 0; i < 7; ++i) {
        // The tooltip is made from the caption without its colon, in lower case, followed by the
        // unit if there is one. The fourth field reads «Другое вещество: давление насыщенного
        // пара, мм рт. ст.», while the molecular weight, having no unit, ends without a comma.
        m_otherEdits[i]->setToolTip(
            QStringLiteral("Другое вещество: ") + otherCaptions[i].chopped(1).toLower() +
            (otherUnits[i].isEmpty() ? QString() : QStringLiteral(", ") + otherUnits[i]));
        addField(other, otherRow, otherCaptions[i], m_otherEdits[i], otherUnits[i], std::nullopt);
    }
    single->addWidget(m_otherPanel, row++, 0, 1, 3);
    m_otherPanel->hide();
    addField(single, row, QStringLiteral("Количество:"), AmountEdit, QStringLiteral("т"),
             ForecastField::Amount);
    addField(single, row, QStringLiteral("Толщина слоя:"), LayerEdit, QStringLiteral("м"),
             ForecastField::Layer);
    // The fields take rows 0 to 6, so row is 7 here: an empty row that absorbs the spare height
    // and keeps the fields together at the top when the page is taller than they need.
    single->setRowStretch(row, 1);
    m_substancePages->addWidget(singlePage);
    auto* facilityPage = new QWidget;
    auto* facility = new QVBoxLayout(facilityPage);
    facility->setContentsMargins(0, 0, 0, 0);
    // The table takes the spare height of its page, and the two buttons stay directly below it.
    facility->addWidget(SubstancesTable, 1);
    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(AddSubstanceButton);
    tableButtons->addWidget(RemoveSubstanceButton);
    tableButtons->addStretch(1);
    facility->addLayout(tableButtons);
    m_substancePages->addWidget(facilityPage);
    substanceLayout->addWidget(m_substancePages, 1);

    auto* weatherGroup = new QGroupBox(QStringLiteral("Погода"));
    auto* weather = new QGridLayout(weatherGroup);
    row = 0;
    addField(weather, row, QStringLiteral("Скорость ветра:"), WindEdit, QStringLiteral("м/с"),
             ForecastField::Wind);
    addField(weather, row, QStringLiteral("Температура воздуха:"), TemperatureEdit, QStringLiteral("°C"),
             ForecastField::Temperature);
    addField(weather, row, QStringLiteral("Время после аварии:"), HoursEdit, QStringLiteral("ч"),
             ForecastField::Hours);
    addField(weather, row, QStringLiteral("Время суток:"), TimeOfDayBox, QString(), std::nullopt);
    addField(weather, row, QStringLiteral("Облачность:"), CloudBox, QString(), std::nullopt);
    // The check box carries its own caption, so it is placed by hand in the field column and the
    // row is advanced here instead of in addField.
    weather->addWidget(SnowBox, row++, 1, 1, 2);
    addField(weather, row, QStringLiteral("Устойчивость воздуха:"), ClassBox, QString(), std::nullopt);
    // Spans the three columns, as the class adopted for the calculation is a line of text and not
    // an input.
    weather->addWidget(ClassLabel, row++, 0, 1, 3);

    auto* objectGroup = new QGroupBox(QStringLiteral("Объект"));
    auto* object = new QGridLayout(objectGroup);
    row = 0;
    addField(object, row, QStringLiteral("Расстояние до объекта:"), DistanceEdit, QStringLiteral("км"),
             ForecastField::Distance);
    addField(object, row, QStringLiteral("Людей на объекте:"), PeopleEdit, QStringLiteral("чел."),
             ForecastField::People);
    addField(object, row, QStringLiteral("Обеспеченность противогазами:"), ProvisionEdit, QStringLiteral("%"),
             ForecastField::Provision);
    addField(object, row, QStringLiteral("Люди находятся:"), PlaceBox, QString(), std::nullopt);

    auto* positionGroup = new QGroupBox(QStringLiteral("Авария: объект, время и место на карте"));
    auto* position = new QGridLayout(positionGroup);
    row = 0;
    addField(position, row, QStringLiteral("Объект:"), FacilityEdit, QString(), std::nullopt);
    addField(position, row, QStringLiteral("Дата и время аварии:"), AccidentTimeEdit, QString(),
             std::nullopt);
    addField(position, row, QStringLiteral("Широта:"), LatitudeEdit, QStringLiteral("°"), std::nullopt);
    addField(position, row, QStringLiteral("Долгота:"), LongitudeEdit, QStringLiteral("°"), std::nullopt);
    addField(position, row, QStringLiteral("Ветер дует с:"), WindFromEdit, QStringLiteral("° от севера"),
             std::nullopt);
    // The position's fields were added without refusals of their own; this one label below them
    // serves the whole group.
    m_positionRefusal = refusalLabel("PositionRefusal");
    position->addWidget(m_positionRefusal, row++, 0, 1, 3);

    // Inputs on the left, in two columns where they fit and scrolled down where a large font needs it; the
    // results and the zone on the right.
    auto* inputs = new QWidget;
    // The direction is not final: it is turned to top-to-bottom below if the two columns prove too
    // wide.
    auto* inputColumns = new QBoxLayout(QBoxLayout::LeftToRight, inputs);
    inputColumns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(substanceGroup);
    left->addWidget(objectGroup);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(weatherGroup);
    middle->addWidget(positionGroup);
    middle->addStretch(1);
    inputColumns->addLayout(left, 1);
    inputColumns->addLayout(middle, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("InputsArea"));
    scroll->setWidget(inputs);
    // Lets the inputs stretch with the scroll area; otherwise they would stay at their preferred
    // size and leave a gap or be cut off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // As wide as the inputs need, while the window leaves the results their room beside them (the window is
    // made 1280 px wide, a 1366 px screen's width less its frame); a large font makes the inputs scroll.
    const int room = 1280 - 520;
    // The bar's width is counted even while no bar is needed, so its appearance does not take room
    // from the fields. With 760 px of room and a 16 px bar, inputs that want 700 px need 716 and
    // stay in two columns; inputs that want 750 need 766 and are stacked.
    const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
    // Where the two columns do not fit, they stand one under the other.
    if (inputs->sizeHint().width() + scrollBar > room)
        inputColumns->setDirection(QBoxLayout::TopToBottom);
    // They scroll down only: a field a little narrower than it would like still shows its text.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width is asked for again because stacking the columns has changed it. The limit still
    // applies, so even a single column wider than the room cannot push the results aside.
    scroll->setMinimumWidth(std::min(inputs->sizeHint().width() + scrollBar, room));

    RecordText = make<QPlainTextEdit>("RecordText");
    RecordText->setReadOnly(true);
    RecordText->hide();
    // The results, the places at risk and the zone over time share the space above the zone.
    ResultsTabs = make<QTabWidget>("ResultsTabs");
    // The table and the record lie on the same page, and RecordButtonClick shows one and hides the
    // other. This page must remain the first: RecordButtonClick and guideSection both refer to it
    // as index 0.
    auto* resultsPage = new QWidget;
    auto* resultsLayout = new QVBoxLayout(resultsPage);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addWidget(ResultsTable);
    resultsLayout->addWidget(RecordText, 1);
    ResultsTabs->addTab(resultsPage, QStringLiteral("Результаты"));
    // Made without a parent; addTab gives it to the tab widget, which then owns it. The same goes
    // for the plot after it.
    m_places = new PlacesTable(dialogs);
    ResultsTabs->addTab(m_places, QStringLiteral("Места"));
    m_timePlot = new TimePlot;
    ResultsTabs->addTab(m_timePlot, QStringLiteral("Зона во времени"));
    auto* results = new QVBoxLayout;
    // The table as tall as its rows, the zone taking the rest.
    ResultsTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Maximum stops the table from growing past the height of its rows but lets it shrink, and
    // then its rows scroll.
    ResultsTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // The pages and the zone have equal stretch, and the note between them takes just the height
    // of its text.
    results->addWidget(ResultsTabs, 1);
    results->addWidget(NoteLabel);
    results->addWidget(ZoneView, 1);

    auto* panes = new QHBoxLayout;
    panes->addWidget(scroll, 0);
    panes->addLayout(results, 1);
    // The buttons in one row, or in two where one row would be wider than the screen (a scaled desktop).
    platform::Button* const bottom[] = {RecordButton, SummaryButton, PdfButton, OdtButton,
                                        PrintButton,  GeoJsonButton, KmlButton, CopyButton};
    const int count = int(std::size(bottom));
    // Adds up the preferred widths with 6 px for the gap after each button, before the buttons are
    // laid out.
    int rowWidth = 0;
    for (const platform::Button* b : bottom)
        rowWidth += b->sizeHint().width() + 6;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Two rows are used when the sum and a 24 px allowance exceed the screen's usable width. The
    // eight buttons then stand four to a row; rounding up keeps an odd number in two rows as well,
    // nine giving five and four. With no screen known they stay in one row.
    const int perRow =
        screen != nullptr && rowWidth + 24 > screen->availableGeometry().width() ? (count + 1) / 2 : count;
    auto* buttons = new QGridLayout;
    for (int i = 0; i < count; ++i)
        buttons->addWidget(bottom[i], i / perRow, i % perRow);
    // The column after the last button takes the spare width, so the buttons keep their size and
    // stay at the left.
    buttons->setColumnStretch(perRow, 1);
    // Setting this layout joins the groups, made without a parent, to the window. Until then the
    // fields laid out in them are not among its descendants, so the Tab order and the findChildren
    // loops below must come after it.
    auto* layout = new QVBoxLayout(scrollingBody());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    // Tab runs top to bottom through the inputs, then the buttons.
    QWidget* order[] = {ModeBox,
                        SubstanceBox,
                        m_otherEdits[0],
                        m_otherEdits[1],
                        m_otherEdits[2],
                        m_otherEdits[3],
                        m_otherEdits[4],
                        m_otherEdits[5],
                        m_otherEdits[6],
                        AmountEdit,
                        LayerEdit,
                        SubstancesTable,
                        AddSubstanceButton,
                        RemoveSubstanceButton,
                        DistanceEdit,
                        PeopleEdit,
                        ProvisionEdit,
                        PlaceBox,
                        WindEdit,
                        TemperatureEdit,
                        HoursEdit,
                        TimeOfDayBox,
                        CloudBox,
                        SnowBox,
                        ClassBox,
                        FacilityEdit,
                        AccidentTimeEdit,
                        LatitudeEdit,
                        LongitudeEdit,
                        WindFromEdit,
                        RecordButton,
                        SummaryButton,
                        PdfButton,
                        OdtButton,
                        PrintButton,
                        GeoJsonButton,
                        KmlButton,
                        CopyButton};
    // Links the controls pairwise, so a control's place in the list is its place in the Tab order,
    // and a new input has to be entered there. The list holds the fields of both cases; Qt passes
    // over those that are hidden at the moment.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Every change of an input recomputes at once.
    for (platform::Edit* edit : findChildren<platform::Edit*>())
        on(edit, &QLineEdit::textChanged, &TFormforecast::recompute);
    // editTextChanged is raised both by choosing an item and by typing, so a half-typed substance
    // is evaluated too.
    for (platform::ComboBox* box : findChildren<platform::ComboBox*>())
        on(box, &QComboBox::editTextChanged, &TFormforecast::recompute);
    on(SnowBox, &QCheckBox::toggled, &TFormforecast::recompute);
    // A cell counts when its editor hands over the text, not at each letter typed.
    on(SubstancesTable, &QTableWidget::itemChanged, &TFormforecast::recompute);
    // The places change the zone's drawing, the plot's lines and the document, not the forecast.
    on(m_places, &PlacesTable::placesChanged, [this] {
        ZoneView->setPicture(zonePicture());
        showTimePlot();
    });
    on(ResultsTabs, &QTabWidget::currentChanged, &TFormforecast::showTimePlot);
    on(AddSubstanceButton, &QPushButton::clicked, &TFormforecast::AddSubstanceButtonClick);
    on(RemoveSubstanceButton, &QPushButton::clicked, &TFormforecast::RemoveSubstanceButtonClick);
    // Connected to toggled, not clicked: Ctrl+R and a change of state from code raise no click,
    // yet must swap the table and the record too.
    on(RecordButton, &QPushButton::toggled, &TFormforecast::RecordButtonClick);
    on(PdfButton, &QPushButton::clicked, &TFormforecast::PdfButtonClick);
    on(OdtButton, &QPushButton::clicked, &TFormforecast::OdtButtonClick);
    on(PrintButton, &QPushButton::clicked, &TFormforecast::PrintButtonClick);
    on(GeoJsonButton, &QPushButton::clicked, &TFormforecast::GeoJsonButtonClick);
    on(KmlButton, &QPushButton::clicked, &TFormforecast::KmlButtonClick);
    on(CopyButton, &QPushButton::clicked, &TFormforecast::CopyButtonClick);
    // Makes a shortcut that works wherever the focus is in this window and not in the program's
    // other windows. The handler may be a lambda or one of the window's methods.
    const auto key = [this](QKeySequence sequence, auto handler) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        on(shortcut, &QShortcut::activated, handler);
    };
    // The command may have been left empty by the caller, and calling an empty std::function
    // throws, so it is tested first. Opening does the same.
    key(QKeySequence::Save, [this] {
        if (m_commands.saveScenario)
            m_commands.saveScenario();
    });
    key(QKeySequence::Open, [this] {
        if (m_commands.openScenario)
            m_commands.openScenario();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { RecordButton->toggle(); });
    key(QKeySequence::Print, &TFormforecast::PrintButtonClick);

    // Typing starts in the first input, not in the buttons made before the inputs.
    ModeBox->setFocus();
    // Nothing was connected while the controls were being filled, so this first call brings the
    // results in line with the starting inputs.
    recompute();
}

// Brings the window in line with controls that were given their values from outside. The recompute
// is last, so it works on the places and the record button in their restored state.
void TFormforecast::controlsRestored() {
    m_places->rowsRestored();
    // The record shows in place of the table only while its button is down, whatever the file said.
    RecordButtonClick();
    recompute();
}

// Enter moves on to the next input, as Tab does; a button takes it as a click.
void TFormforecast::keyPressEvent(QKeyEvent* event) {
    // Enter held with Shift, Ctrl or Alt is not taken here and goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // The button with the focus is clicked as if by mouse, so Enter on the record button also
        // toggles it. In a field the focus moves instead: from WindEdit to TemperatureEdit.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        focusNextChild();
        return;
    }
    Form::keyPressEvent(event);
}

// Watches the key presses of the substance list's popup, which is a window of its own, so
// keyPressEvent here does not see them. The key is not consumed: the list still handles it and
// takes the chosen line, and the move to the next input is put off until that is done.
bool TFormforecast::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == SubstanceBox->completer()->popup()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier)
            // After the list has taken the key and given the focus back to the box.
            QTimer::singleShot(0, this, [this] {
                // The focus moves on only if it has returned to the box or to the line edit inside
                // it. If it has gone to another control by then, it is left there.
                QWidget* focus = focusWidget();
                if (focus == SubstanceBox || SubstanceBox->isAncestorOf(focus))
                    focusNextChild();
            });
    }
    return Form::eventFilter(watched, event);
}

// The smallest rectangle that holds both the pages and the zone, so the note between them is
// included.
QRect TFormforecast::resultsArea() const {
    // The results, the record, the places and the plot share the pages above the zone.
    const QRect area = ResultsTabs->geometry().united(ZoneView->geometry());
    return QRect(mapToGlobal(area.topLeft()), area.size());
}

// The results page belongs to one section of the guide; the places and the plot over time share
// the other.
QString TFormforecast::guideSection() const {
    return ResultsTabs->currentIndex() == 0 ? QStringLiteral("forecast") : QStringLiteral("places");
}

// Appends a row at the end and fills it with empty items, since a table cell without an item reads
// as a null pointer. The new row's substance cell becomes current, ready for a name.
void TFormforecast::AddSubstanceButtonClick() {
    const int row = SubstancesTable->rowCount();
    SubstancesTable->insertRow(row);
    for (int c = 0; c < 3; ++c)
        SubstancesTable->setItem(row, c, new QTableWidgetItem);
    SubstancesTable->setCurrentCell(row, 0);
    SubstancesTable->setFocus();
    recompute();
}

void TFormforecast::RemoveSubstanceButtonClick() {
    // Without a current cell the last row goes: of three rows, row 2. In an empty table this gives
    // -1, and the check below leaves without touching anything.
    const int row =
        SubstancesTable->currentRow() >= 0 ? SubstancesTable->currentRow() : SubstancesTable->rowCount() - 1;
    if (row < 0)
        return;
    SubstancesTable->removeRow(row);
    // Removing a row does not raise itemChanged, so the forecast has to be recomputed from here.
    recompute();
}

// The record of the forecast in place of the table, and back.
void TFormforecast::RecordButtonClick() {
    // Works from the button's state and not from what is visible, so calling it again changes
    // nothing. That is why controlsRestored can use it to set the two views right.
    const bool shown = RecordButton->isChecked();
    if (shown) {
        RecordText->setPlainText(resultsText());
        // The record is on the first page; pressed while the places or the plot are open, the
        // button would otherwise seem to do nothing.
        ResultsTabs->setCurrentIndex(0);
    }
    RecordText->setVisible(shown);
    ResultsTable->setVisible(!shown);
}
