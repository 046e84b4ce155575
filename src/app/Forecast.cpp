// Forecast window Formforecast: the whole forecast in one window, recomputed as the operator types.
#include "app/Forecast.h"

#include "app/PlacesTable.h"
#include "app/TimePlot.h"
#include "app/forecast_dialogs.h"
#include "app/maptiles.h"
#include "app/zonedrawing_widget.h"
#include "calc/catalogue.h"
#include "calc/zone_over_time.h"
#include "forecast/forecast_document.h"
#include "forecast/zonemap.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "text/NumberText.h"
#include "text/Reading.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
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

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using calc::ForecastField;

const QString framed = QStringLiteral("QLineEdit, QComboBox { border: 2px solid #c00000; }");
const QString refusalStyle = QStringLiteral("color: #c00000;");

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A number typed here, with either "." or "," as the decimal separator.
calc::Typed typedNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QChar separator = text::decimalSeparator();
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
    const int last = otherAllowed ? calc::otherSubstance : calc::lastCatalogueSubstance;
    for (int position = 1; position <= last; ++position)
        if (utf8(calc::substanceListText(position)).compare(t, Qt::CaseInsensitive) == 0)
            return position;
    return 0;
}

QStringList substanceNames(bool otherAllowed) {
    QStringList names;
    const int last = otherAllowed ? calc::otherSubstance : calc::lastCatalogueSubstance;
    for (int position = 1; position <= last; ++position)
        names << utf8(calc::substanceListText(position));
    return names;
}

// Typing filters the list: every name that holds the typed letters.
void filterAsTyped(QComboBox* box) {
    auto* completer = new QCompleter(box->model(), box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
}

// The substance cell of the facility's table is chosen from the catalogue, typing filtering the list.
class SubstanceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != 0)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(substanceNames(false));
        filterAsTyped(box);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setEditText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

QString cellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

QString className(calc::StabilityClass c) {
    return utf8(calc::displayText(c));
}

} // namespace

TFormforecast::TFormforecast(platform::Dialogs& dialogs, Commands commands)
    : Form(dialogs, "Formforecast", QStringLiteral("Прогноз последствий аварии"), QSize(1280, 720)),
      m_commands(std::move(commands)) {
    using platform::Edit;
    using platform::Label;

    // The controls, in the order Tab visits them.
    ModeBox = make<platform::ComboBox>("ModeBox",
                                       QStringList{QStringLiteral("Пролив одного АХОВ"),
                                                   QStringLiteral("Разрушение объекта с несколькими АХОВ")});
    ModeBox->choose(0);
    ModeBox->setToolTip(QStringLiteral("Что случилось: пролив одного вещества или разрушение объекта"));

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
    for (int i = 0; i < 7; ++i) {
        m_otherEdits.push_back(make<Edit>(QStringLiteral("OtherEdit%1").arg(i + 1).toLatin1().constData()));
    }
    SubstancesTable = make<QTableWidget>("SubstancesTable", 0, 3);
    SubstancesTable->setHorizontalHeaderLabels(
        {QStringLiteral("Вещество"), QStringLiteral("Количество, т"), QStringLiteral("Толщина слоя, м")});
    SubstancesTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SubstancesTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    SubstancesTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    SubstancesTable->verticalHeader()->setDefaultSectionSize(SubstancesTable->fontMetrics().height() + 10);
    SubstancesTable->setItemDelegate(new SubstanceDelegate(SubstancesTable));
    // Five substances in view; more scroll.
    SubstancesTable->setMinimumHeight(SubstancesTable->horizontalHeader()->sizeHint().height() +
                                      5 * SubstancesTable->verticalHeader()->defaultSectionSize() + 4);
    SubstancesTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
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
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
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
    ResultsTable->verticalHeader()->setMinimumSectionSize(ResultsTable->fontMetrics().height() + 8);
    ResultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultsTable->setWordWrap(true);
    NoteLabel = make<Label>("NoteLabel");
    NoteLabel->setWordWrap(true);
    ZoneView = make<zonedrawing::ZoneView>("ZoneView");
    ZoneView->setMinimumWidth(400);

    RecordButton = make<platform::Button>("RecordButton", QStringLiteral("Ход расчёта"));
    RecordButton->setCheckable(true);
    RecordButton->setToolTip(QStringLiteral("Показать ход расчёта вместо таблицы (Ctrl+R)"));
    PdfButton = make<platform::Button>("PdfButton", QStringLiteral("Сохранить в PDF…"));
    PrintButton = make<platform::Button>("PrintButton", QStringLiteral("Печать…"));
    PrintButton->setToolTip(QStringLiteral("Напечатать прогноз (Ctrl+P)"));
    OdtButton = make<platform::Button>("OdtButton", QStringLiteral("Сохранить в ODT…"));
    SummaryButton =
        forecast::addSummaryButton(*this, [this] { return summary::document(forecastSummary()); });
    GeoJsonButton = make<platform::Button>("GeoJsonButton", QStringLiteral("Экспорт зон (GeoJSON)…"));
    KmlButton = make<platform::Button>("KmlButton", QStringLiteral("Экспорт зон (KML)…"));
    CopyButton = make<platform::Button>("CopyButton", QStringLiteral("Копировать"));
    CopyButton->setToolTip(QStringLiteral("Скопировать результаты с полными значениями"));

    // The inputs, each with its unit beside it and the refusal after it.
    const auto refusalLabel = [this](const char* name) {
        auto* label = make<Label>(name);
        label->setStyleSheet(refusalStyle);
        label->setWordWrap(true);
        label->hide();
        return label;
    };
    const auto addField = [&](QGridLayout* grid, int& row, const QString& caption, QWidget* field,
                              const QString& unit, std::optional<ForecastField> refusable) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit), row, 2);
        if (refusable) {
            const QByteArray name = field->objectName().toLatin1() + "Refusal";
            QLabel* refusal = refusalLabel(name.constData());
            grid->addWidget(refusal, row + 1, 0, 1, 3);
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
    m_substancePages = new QStackedWidget;
    auto* singlePage = new QWidget;
    auto* single = new QGridLayout(singlePage);
    single->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    addField(single, row, QStringLiteral("Вещество:"), SubstanceBox, QString(), ForecastField::Substance);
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
    int otherRow = 0;
    for (int i = 0; i < 7; ++i) {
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
    single->setRowStretch(row, 1);
    m_substancePages->addWidget(singlePage);
    auto* facilityPage = new QWidget;
    auto* facility = new QVBoxLayout(facilityPage);
    facility->setContentsMargins(0, 0, 0, 0);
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
    weather->addWidget(SnowBox, row++, 1, 1, 2);
    addField(weather, row, QStringLiteral("Устойчивость воздуха:"), ClassBox, QString(), std::nullopt);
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
    m_positionRefusal = refusalLabel("PositionRefusal");
    position->addWidget(m_positionRefusal, row++, 0, 1, 3);

    // Inputs on the left, in two columns where they fit and scrolled down where a large font needs it; the
    // results and the zone on the right.
    auto* inputs = new QWidget;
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
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // As wide as the inputs need, while the window leaves the results their room beside them (the window is
    // made 1280 px wide, a 1366 px screen's width less its frame); a large font makes the inputs scroll.
    const int room = 1280 - 520;
    const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
    // Where the two columns do not fit, they stand one under the other.
    if (inputs->sizeHint().width() + scrollBar > room)
        inputColumns->setDirection(QBoxLayout::TopToBottom);
    // They scroll down only: a field a little narrower than it would like still shows its text.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(std::min(inputs->sizeHint().width() + scrollBar, room));

    RecordText = make<QPlainTextEdit>("RecordText");
    RecordText->setReadOnly(true);
    RecordText->hide();
    // The results, the places at risk and the zone over time share the space above the zone.
    ResultsTabs = make<QTabWidget>("ResultsTabs");
    auto* resultsPage = new QWidget;
    auto* resultsLayout = new QVBoxLayout(resultsPage);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addWidget(ResultsTable);
    resultsLayout->addWidget(RecordText, 1);
    ResultsTabs->addTab(resultsPage, QStringLiteral("Результаты"));
    m_places = new PlacesTable(dialogs);
    ResultsTabs->addTab(m_places, QStringLiteral("Места"));
    m_timePlot = new TimePlot;
    ResultsTabs->addTab(m_timePlot, QStringLiteral("Зона во времени"));
    auto* results = new QVBoxLayout;
    // The table as tall as its rows, the zone taking the rest.
    ResultsTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    ResultsTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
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
    int rowWidth = 0;
    for (const platform::Button* b : bottom)
        rowWidth += b->sizeHint().width() + 6;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int perRow =
        screen != nullptr && rowWidth + 24 > screen->availableGeometry().width() ? (count + 1) / 2 : count;
    auto* buttons = new QGridLayout;
    for (int i = 0; i < count; ++i)
        buttons->addWidget(bottom[i], i / perRow, i % perRow);
    buttons->setColumnStretch(perRow, 1);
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
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Every change of an input recomputes at once.
    for (platform::Edit* edit : findChildren<platform::Edit*>())
        on(edit, &QLineEdit::textChanged, &TFormforecast::recompute);
    for (platform::ComboBox* box : findChildren<platform::ComboBox*>())
        on(box, &QComboBox::editTextChanged, &TFormforecast::recompute);
    on(SnowBox, &QCheckBox::toggled, &TFormforecast::recompute);
    on(SubstancesTable, &QTableWidget::itemChanged, &TFormforecast::recompute);
    // The places change the zone's drawing, the plot's lines and the document, not the forecast.
    on(m_places, &PlacesTable::placesChanged, [this] {
        ZoneView->setPicture(zonePicture());
        showTimePlot();
    });
    on(ResultsTabs, &QTabWidget::currentChanged, &TFormforecast::showTimePlot);
    on(AddSubstanceButton, &QPushButton::clicked, &TFormforecast::AddSubstanceButtonClick);
    on(RemoveSubstanceButton, &QPushButton::clicked, &TFormforecast::RemoveSubstanceButtonClick);
    on(RecordButton, &QPushButton::toggled, &TFormforecast::RecordButtonClick);
    on(PdfButton, &QPushButton::clicked, &TFormforecast::PdfButtonClick);
    on(OdtButton, &QPushButton::clicked, &TFormforecast::OdtButtonClick);
    on(PrintButton, &QPushButton::clicked, &TFormforecast::PrintButtonClick);
    on(GeoJsonButton, &QPushButton::clicked, &TFormforecast::GeoJsonButtonClick);
    on(KmlButton, &QPushButton::clicked, &TFormforecast::KmlButtonClick);
    on(CopyButton, &QPushButton::clicked, &TFormforecast::CopyButtonClick);
    const auto key = [this](QKeySequence sequence, auto handler) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        on(shortcut, &QShortcut::activated, handler);
    };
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
    recompute();
}

void TFormforecast::controlsRestored() {
    m_places->rowsRestored();
    // The record shows in place of the table only while its button is down, whatever the file said.
    RecordButtonClick();
    recompute();
}

// Enter moves on to the next input, as Tab does; a button takes it as a click.
void TFormforecast::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        focusNextChild();
        return;
    }
    Form::keyPressEvent(event);
}

bool TFormforecast::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == SubstanceBox->completer()->popup()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier)
            // After the list has taken the key and given the focus back to the box.
            QTimer::singleShot(0, this, [this] {
                QWidget* focus = focusWidget();
                if (focus == SubstanceBox || SubstanceBox->isAncestorOf(focus))
                    focusNextChild();
            });
    }
    return Form::eventFilter(watched, event);
}

calc::ForecastInput TFormforecast::readInputs() {
    calc::ForecastInput in;
    in.mode = ModeBox->itemIndex() == 1 ? calc::ForecastMode::Facility : calc::ForecastMode::Single;
    in.substance = substanceNamed(SubstanceBox->text(), true);
    for (int i = 0; i < 7; ++i)
        in.otherProperties[i] = typedNumber(m_otherEdits[i]->text());
    in.amount = typedNumber(AmountEdit->text());
    in.layer = typedNumber(LayerEdit->text());
    for (int r = 0; r < SubstancesTable->rowCount(); ++r)
        in.substances.push_back({substanceNamed(cellText(SubstancesTable, r, 0), false),
                                 typedNumber(cellText(SubstancesTable, r, 1)),
                                 typedNumber(cellText(SubstancesTable, r, 2))});
    in.wind = typedNumber(WindEdit->text());
    in.temperature = typedNumber(TemperatureEdit->text());
    in.hours = typedNumber(HoursEdit->text());
    if (TimeOfDayBox->itemIndex() > 0)
        in.timeOfDay = static_cast<calc::TimeOfDay>(TimeOfDayBox->itemIndex() - 1);
    if (CloudBox->itemIndex() > 0)
        in.cloudiness = static_cast<calc::Cloudiness>(CloudBox->itemIndex() - 1);
    in.snow = SnowBox->isChecked();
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
    showPlaces();
    showResults();
    showTimePlot();
}

void TFormforecast::showRefusals() {
    for (auto& [field, refusable] : m_refusable) {
        QString text;
        for (const calc::ForecastRefusal& r : m_forecast.refusals)
            if (r.field == field && r.row < 0)
                text = utf8(r.text);
        if (field == ForecastField::Substance && !SubstanceBox->text().trimmed().isEmpty() &&
            m_input.substance == 0)
            text = QStringLiteral("Нет такого вещества в перечне");
        refusable.field->setStyleSheet(text.isEmpty() ? QString() : framed);
        refusable.refusal->setText(text);
        refusable.refusal->setVisible(!text.isEmpty());
    }
    for (int i = 0; i < 7; ++i) {
        const bool bad = m_input.otherProperties[i].state == calc::Typed::Unreadable;
        m_otherEdits[i]->setStyleSheet(bad ? framed : QString());
    }
    // The facility's cells: a name that is no catalogue substance, or a refused amount or layer.
    const QSignalBlocker blocker(SubstancesTable);
    for (int r = 0; r < SubstancesTable->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = SubstancesTable->item(r, c);
            if (item == nullptr)
                continue;
            QString text;
            if (c == 0 && !item->text().trimmed().isEmpty() && m_input.substances[r].substance == 0)
                text = QStringLiteral("Нет такого вещества в перечне");
            for (const calc::ForecastRefusal& refusal : m_forecast.refusals)
                if (refusal.row == r && ((c == 1 && refusal.field == ForecastField::RowAmount) ||
                                         (c == 2 && refusal.field == ForecastField::RowLayer)))
                    text = utf8(refusal.text);
            item->setBackground(text.isEmpty() ? QBrush() : QBrush(QColor(255, 210, 210)));
            item->setToolTip(text);
        }
    }
    const Position p = position();
    m_positionRefusal->setText(p.refusal);
    m_positionRefusal->setVisible(!p.refusal.isEmpty());
    for (platform::Edit* edit : {LatitudeEdit, LongitudeEdit, WindFromEdit})
        edit->setStyleSheet(edit == p.refused ? framed : QString());
}

TFormforecast::Position TFormforecast::position() const {
    Position p;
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
        if (t.state == calc::Typed::Unreadable || !(t.value >= f.low && t.value <= f.high)) {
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
    ResultsTable->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const QString cells[] = {row.name, row.shown, row.unit};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = ResultsTable->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                ResultsTable->setItem(r, c, item);
            }
            item->setText(cells[c]);
            item->setToolTip(row.known ? row.fullText() : QString());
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
        for (int r : f.freeSpillRows)
            numbers << QString::number(r + 1);
        notes << QStringLiteral("Толщина слоя не задана (строки %1): свободный разлив, 0,05 м по методике.")
                     .arg(numbers.join(QStringLiteral(", ")));
    }
    NoteLabel->setText(notes.join(u'\n'));
    NoteLabel->setVisible(!notes.isEmpty());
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
    if (tiles)
        QObject::connect(tiles, &maptiles::MapTiles::changed, this,
                         [this] { ZoneView->setFrame(mapFrame()); });
    ZoneView->setFrame(mapFrame());
}

zonedrawing::Frame TFormforecast::mapFrame() const {
    zonedrawing::Frame frame;
    const Position p = position();
    if (p.latitude && p.longitude)
        frame.accident = geo::GeoPoint{*p.latitude, *p.longitude};
    frame.tiles = m_tiles ? m_tiles->source() : nullptr;
    return frame;
}

std::vector<TFormforecast::Row> TFormforecast::resultRows() const {
    const calc::Forecast& f = m_forecast;
    std::vector<Row> rows;
    // A value known, shown as `shown` with `unit`; its full digits carry `fullUnit`.
    const auto known = [&](const QString& name, const QString& shown, const QString& unit, long double v,
                           const QString& fullUnit) {
        rows.push_back({name, shown, unit, reading::full(v), fullUnit, true});
    };
    const auto unknown = [&](const QString& name, const std::string& why, const QString& unit) {
        rows.push_back({name, utf8(why), unit, QString(), QString(), false});
    };
    const auto value = [&](const QString& name, const calc::ForecastValue& v, const QString& unit) {
        if (v.known())
            known(name, reading::rounded(*v.value), unit, *v.value, unit);
        else
            unknown(name, v.why, unit);
    };
    const QString stability = QStringLiteral("Устойчивость воздуха");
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
    if (f.notReached)
        rows.push_back({approach, reading::notReached, QString(), reading::notReached, QString(), true});
    else if (f.approach.known())
        known(approach, reading::approachTime(*f.approach.value), QString(), *f.approach.value, hours);
    else
        unknown(approach, f.approach.why, QString());
    QString duration = QStringLiteral("Продолжительность заражения");
    if (m_input.mode == calc::ForecastMode::Facility && f.longestRow >= 0)
        duration += QStringLiteral(" — наибольшая, у вещества «") +
                    utf8(calc::substanceListText(m_input.substances[f.longestRow].substance)) + u'»';
    if (f.duration.known())
        known(duration, reading::duration(*f.duration.value), QString(), *f.duration.value, hours);
    else
        unknown(duration, f.duration.why, QString());
    value(QStringLiteral("Потери людей"), f.loss, QStringLiteral("%"));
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
    if (!f.depth.known()) {
        p.why = QStringLiteral("Зона не построена: ") + utf8(f.depth.why);
        return p;
    }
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
    if (f.actualArea.known())
        p.actualArea = static_cast<double>(*f.actualArea.value);
    for (const PlaceResult& r : m_places->results())
        if (r.assessment.assessed)
            p.places.push_back({QString::fromStdString(r.reading.place.name), r.assessment.downwind,
                                r.assessment.crosswind, r.assessment.possible});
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
        QStringList out;
        for (const auto& [name, text] : items)
            if (!text.trimmed().isEmpty())
                out << name + text.trimmed();
        return out.isEmpty() ? QString() : head + out.join(QStringLiteral(", "));
    };
    const QString freeSpill = QStringLiteral("свободный разлив (0,05 м)");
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
    if (!series.zone.empty()) {
        lines << QString()
              << QStringLiteral("Зона во времени (время после аварии: глубина, фронт облака, "
                                "площадь фактического заражения):");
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
    if (!f.depth.known() || !f.sectorAngle.known() || !f.stability || !m_input.wind.given() ||
        !m_input.hours.given()) {
        m_places->setNoZone(utf8(why).isEmpty() ? QStringLiteral("зона заражения не рассчитана") : utf8(why));
        return;
    }
    calc::PlacesZone zone;
    zone.depth = static_cast<float>(*f.depth.value);
    zone.sectorAngle = static_cast<float>(*f.sectorAngle.value);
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
        if (!a.possible) {
            line += QStringLiteral(", облако ") + reading::notReached;
        } else {
            line += QStringLiteral(", в зоне возможного заражения");
            if (a.actual.value_or(false))
                line += QStringLiteral(" и фактического");
            line += QStringLiteral(", подход ") + reading::approachTime(a.approachHours);
            if (a.duration)
                line += QStringLiteral(", длительность ") + reading::duration(*a.duration);
        }
        line += QStringLiteral(", людей %1, потери %2 чел.").arg(r.reading.place.people).arg(a.losses);
        lines << line;
    }
    if (!lines.isEmpty()) {
        const calc::PlacesTotal& t = m_places->total();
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

QRect TFormforecast::resultsArea() const {
    // The results, the record, the places and the plot share the pages above the zone.
    const QRect area = ResultsTabs->geometry().united(ZoneView->geometry());
    return QRect(mapToGlobal(area.topLeft()), area.size());
}

QString TFormforecast::guideSection() const {
    return ResultsTabs->currentIndex() == 0 ? QStringLiteral("forecast") : QStringLiteral("places");
}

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
    const int row =
        SubstancesTable->currentRow() >= 0 ? SubstancesTable->currentRow() : SubstancesTable->rowCount() - 1;
    if (row < 0)
        return;
    SubstancesTable->removeRow(row);
    recompute();
}

// The record of the forecast in place of the table, and back.
void TFormforecast::RecordButtonClick() {
    const bool shown = RecordButton->isChecked();
    if (shown) {
        RecordText->setPlainText(resultsText());
        ResultsTabs->setCurrentIndex(0);
    }
    RecordText->setVisible(shown);
    ResultsTable->setVisible(!shown);
}

summary::Summary TFormforecast::forecastSummary() const {
    return summary::ofForecast(m_input, m_forecast, zonePicture(),
                               {FacilityEdit->text(), AccidentTimeEdit->text(), LatitudeEdit->text(),
                                LongitudeEdit->text(), WindFromEdit->text()});
}

// The summary page, then the window's own inputs and results and the zone.
document::Document TFormforecast::forecastDocument() const {
    document::Document doc = summary::document(forecastSummary());
    doc.subject =
        QStringLiteral("Прогноз последствий аварии на химически опасном объекте: сводка и результаты");
    doc.blocks.push_back(document::PageBreak{});
    doc.blocks.push_back(document::Paragraph{{QStringLiteral("Исходные данные")}, true});
    doc.blocks.push_back(document::Paragraph{inputLines(), false});
    doc.blocks.push_back(document::Paragraph{{QStringLiteral("Результаты")}, true});
    document::Table values{
        {QStringLiteral("Величина"), QStringLiteral("Значение"), QStringLiteral("Единица")}, {}, {5, 3, 1.2}};
    for (const Row& row : resultRows()) {
        // The value for reading, and the full value beside it where the two differ.
        QString shown = row.shown;
        if (row.known && row.full != row.shown)
            shown += QStringLiteral(" (") + (row.unit == row.fullUnit ? row.full : row.fullText()) + u')';
        values.rows.push_back({row.name, shown, row.unit});
    }
    doc.blocks.push_back(values);
    const record::ZonePicture picture = zonePicture();
    const zonedrawing::Frame frame = mapFrame();
    doc.blocks.push_back(document::Drawing{QStringLiteral("Зоны заражения в масштабе"), 120,
                                           [picture, frame](QPainter& painter, const QRectF& rect) {
                                               forecast::paintPicture(painter, rect, picture, frame);
                                           }});
    if (!m_places->results().empty()) {
        doc.blocks.push_back(document::Paragraph{{QStringLiteral("Места, куда может дойти облако")}, true});
        doc.blocks.push_back(document::Paragraph{
            {QStringLiteral("На введённое время после аварии; место, заданное только расстоянием, считается "
                            "лежащим на оси ветра (худший случай).")},
            false});
        document::Table table{{QStringLiteral("Место"), QStringLiteral("От аварии"), QStringLiteral("Дойдёт"),
                               QStringLiteral("Подход"), QStringLiteral("Длительность"),
                               QStringLiteral("Людей"), QStringLiteral("Потери, чел.")},
                              {},
                              {2.6, 1.4, 1, 1.6, 2, 1.1, 1.2}};
        for (const PlaceResult& r : m_places->results()) {
            const calc::PlaceAssessment& a = r.assessment;
            if (!a.assessed) {
                table.rows.push_back({r.texts.name,
                                      QStringLiteral("—"),
                                      QStringLiteral("не оценено"),
                                      {},
                                      {},
                                      r.texts.people,
                                      {}});
                continue;
            }
            table.rows.push_back(
                {r.texts.name, reading::rounded(a.where.distance) + QStringLiteral(" км"),
                 a.possible ? QStringLiteral("да") : QStringLiteral("нет"),
                 a.possible ? reading::approachTime(a.approachHours) : reading::notReached,
                 a.possible && a.duration ? reading::duration(*a.duration) : QStringLiteral("—"),
                 QString::number(r.reading.place.people), QString::number(a.losses)});
        }
        const calc::PlacesTotal& t = m_places->total();
        table.rows.push_back({QStringLiteral("Итого"),
                              {},
                              QString::number(t.reached),
                              {},
                              {},
                              QString::number(t.people),
                              QString::number(t.losses)});
        doc.blocks.push_back(table);
    }
    const timeplot::Series series = timeSeries();
    if (!series.zone.empty())
        doc.blocks.push_back(document::Drawing{QStringLiteral("Зона во времени"), 90,
                                               [series](QPainter& painter, const QRectF& rect) {
                                                   timeplot::paintOnPage(painter, rect, series);
                                               }});
    return doc;
}

void TFormforecast::PdfButtonClick() {
    forecast::saveForecastPdf(
        dialogs(), [this] { return forecastDocument(); }, m_pdfName);
}

void TFormforecast::OdtButtonClick() {
    forecast::saveForecastOdt(
        dialogs(), [this] { return forecastDocument(); }, m_odtName);
}

void TFormforecast::PrintButtonClick() {
    forecast::printForecast(dialogs(), [this] { return forecastDocument(); });
}

std::optional<zonemap::Forecast> TFormforecast::mapForecast(QString& why) const {
    const Position p = position();
    if (!p.refusal.isEmpty()) {
        why = p.refusal;
        return std::nullopt;
    }
    if (!p.latitude || !p.longitude || !p.windFrom) {
        why = QStringLiteral("Для карты введите широту, долготу и направление ветра.");
        return std::nullopt;
    }
    const calc::Forecast& f = m_forecast;
    if (!f.depth.known() || !f.sectorAngle.known() || !f.possibleArea.known() || !f.actualArea.known()) {
        why = QStringLiteral("Зоны ещё не рассчитаны: ") +
              utf8(!f.depth.known()        ? f.depth.why
                   : !f.actualArea.known() ? f.actualArea.why
                                           : f.possibleArea.why) +
              u'.';
        return std::nullopt;
    }
    zonemap::Forecast out;
    out.accident = {*p.latitude, *p.longitude};
    out.windFrom = *p.windFrom;
    out.depth = static_cast<double>(*f.depth.value);
    out.sectorAngle = static_cast<double>(*f.sectorAngle.value);
    out.possibleArea = static_cast<double>(*f.possibleArea.value);
    out.actualArea = static_cast<double>(*f.actualArea.value);
    if (m_input.distance.given() && m_input.distance.value >= 0)
        out.objectDistance = m_input.distance.value;
    out.substance = m_input.mode == calc::ForecastMode::Single ? SubstanceBox->text().trimmed()
                                                               : QStringLiteral("несколько АХОВ");
    out.made = QDateTime::currentDateTime();
    const double downwind = (out.windFrom + 180) * 3.14159265358979323846 / 180;
    for (const PlaceResult& r : m_places->results()) {
        const calc::PlaceAssessment& a = r.assessment;
        if (!a.assessed)
            continue;
        zonemap::MapPlace place;
        place.name = QString::fromStdString(r.reading.place.name);
        if (r.reading.place.latitude)
            place.position = {*r.reading.place.latitude, *r.reading.place.longitude};
        else
            // By distance alone on the downwind axis, where the table takes it.
            place.position = zonemap::toGeographic(
                out.accident, {a.downwind * std::sin(downwind), a.downwind * std::cos(downwind)});
        place.people = r.reading.place.people;
        place.reached = a.possible;
        if (a.possible)
            place.approachMinutes = static_cast<long long>(a.approach.hours * 60 + a.approach.minutes);
        place.losses = a.losses;
        out.places.push_back(place);
    }
    if (const std::optional<QString> refusal = zonemap::refusal(out)) {
        why = *refusal;
        return std::nullopt;
    }
    return out;
}

void TFormforecast::exportZones(bool geoJson) {
    QString why;
    const std::optional<zonemap::Forecast> forecast = mapForecast(why);
    if (!forecast) {
        dialogs().showError(why);
        return;
    }
    zoneexport::saveZones(dialogs(), geoJson ? zoneexport::Format::GeoJson : zoneexport::Format::Kml,
                          *forecast, geoJson ? m_geoJsonName : m_kmlName);
}

void TFormforecast::GeoJsonButtonClick() {
    exportZones(true);
}

void TFormforecast::KmlButtonClick() {
    exportZones(false);
}

void TFormforecast::CopyButtonClick() {
    QApplication::clipboard()->setText(resultsText());
}
