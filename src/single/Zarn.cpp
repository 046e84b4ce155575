// Single-substance hub Form1: the steps of the single-substance road, one row per step.
#include "single/Zarn.h"

#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/Enabling.h"
#include "roads/SingleRoad.h"
#include "shared/CopyResults.h"
#include "shared/graf.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"

#include <QGridLayout>
#include <QHBoxLayout>

using platform::Button;
using platform::Edit;
using platform::Label;
// Ties buttons, result fields and a shared SingleRoad together: a click either runs a calculation
// on the road or opens another window, and the road's signals bring the results back. The road's
// handlers copy its results into the fields, and the text changes this causes decide in turn which
// further steps are enabled. Input texts are read from the equivalent-quantity window at the
// moment of a click, so the hub holds no copy of them. The controls have to exist before they are
// laid out or connected, which fixes the order of the calls in the constructor.
TForm1::TForm1(platform::Dialogs& dialogs, SingleRoad& road, const Windows& windows)
    : Form(dialogs, "Form1", QStringLiteral("Рассчёт параметров для аварии с одним АХОВ"), QSize(634, 416)),
      m_road(road), m_windows(windows) {
    createControls();
    layOut();
    connectHandlers();
    connectRoad();
}

void TForm1::createControls() {
    Button2 = make<Button>("Button2", QStringLiteral("Определение эквивалентного кол-ва в-ва "));
    Label7 = make<Label>("Label7", QStringLiteral("первичное"));
    Label8 = make<Label>("Label8", QStringLiteral("вторичное"));
    Edit1 = make<Edit>("Edit1");
    Label9 = make<Label>("Label9", QStringLiteral(",т"));
    Edit2 = make<Edit>("Edit2");
    Label10 = make<Label>("Label10", QStringLiteral(",т"));

    Button4 = make<Button>("Button4", QStringLiteral("Расчет глубины зоны заражения при аварии на ХОО"));
    Label23 = make<Label>("Label23", QStringLiteral("глубина"));
    Edit3 = make<Edit>("Edit3");
    Label11 = make<Label>("Label11", QStringLiteral("км"));
    Label21 = make<Label>("Label21", QStringLiteral("Г 1"));
    Edit12 = make<Edit>("Edit12");
    Label19 = make<Label>("Label19", QStringLiteral("км"));
    Label22 = make<Label>("Label22", QStringLiteral("Г 2"));
    Edit13 = make<Edit>("Edit13");
    Label20 = make<Label>("Label20", QStringLiteral("км"));

    Button6 = make<Button>("Button6", QStringLiteral("Определение площади зоны фактического заражения АХОВ"));
    Edit4 = make<Edit>("Edit4");
    Label12 = make<Label>("Label12", QStringLiteral("км"));
    // The "2" is a label of its own so that it can be raised as an exponent; beside Label12 it
    // makes the unit square kilometres. Label17 and Label15 do the same for the other two areas.
    Label13 = make<Label>("Label13", QStringLiteral("2"));

    Button5 = make<Button>("Button5", QStringLiteral("Определение площади зоны возможного заражения АХОВ"));
    Edit8 = make<Edit>("Edit8");
    Label16 = make<Label>("Label16", QStringLiteral("км"));
    Label17 = make<Label>("Label17", QStringLiteral("2"));

    Button7 =
        make<Button>("Button7", QStringLiteral("Определение времени подхода зараженного воздуха к объекту"));
    Edit5 = make<Edit>("Edit5");
    Label2 = make<Label>("Label2", QStringLiteral("ч."));
    Edit9 = make<Edit>("Edit9");
    Label3 = make<Label>("Label3", QStringLiteral("мин."));

    Button3 =
        make<Button>("Button3", QStringLiteral("Определение продолжительности поражающего действия АХОВ"));
    Edit6 = make<Edit>("Edit6");
    Label5 = make<Label>("Label5", QStringLiteral("ч."));
    Edit10 = make<Edit>("Edit10");
    Label6 = make<Label>("Label6", QStringLiteral("мин."));

    Button8 = make<Button>("Button8", QStringLiteral("Определение возможных потерь людей"));
    Edit11 = make<Edit>("Edit11");
    Label18 = make<Label>("Label18", QStringLiteral("%"));

    // This caption and Label4 form one sentence split over two rows, and it describes the step of
    // Button10 below them.
    Label1 = make<Label>("Label1",
                         QStringLiteral("Определение площади зоны фактического заражения АХОВ по степени "
                                        "вертикальной устойчивости воздуха"));
    Label4 =
        make<Label>("Label4", QStringLiteral("скорости ветра, времени после выброса и глубине заражения"));
    Button10 = make<Button>("Button10", QStringLiteral("Определение площади зоны заражения АХОВ"));
    Edit7 = make<Edit>("Edit7");
    Label14 = make<Label>("Label14", QStringLiteral("км"));
    Label15 = make<Label>("Label15", QStringLiteral("2"));

    Button1 = make<Button>("Button1", QStringLiteral("Закрыть"));
    // The lines are handed over as a callable, not as a finished list, because no step has written
    // a result yet while the controls are being created.
    CopyButton = addCopyResults(*this, [this] { return resultLines(); });

    // Only the program writes the result fields.
    for (Edit* field :
         {Edit1, Edit2, Edit3, Edit12, Edit13, Edit4, Edit8, Edit5, Edit9, Edit6, Edit10, Edit11, Edit7})
        platform::makeResultField(field);
    for (Label* unit : {Label9, Label10, Label11, Label19, Label20, Label12, Label16, Label2, Label3, Label5,
                        Label6, Label18, Label14})
        platform::makeUnitLabel(unit);
    for (Label* exponent : {Label13, Label17, Label15})
        platform::makeExponentLabel(exponent);
    // Each of these buttons waits for an earlier result. Button4 follows rule A, Button6 and
    // Button5 follow rule B, Button7 waits for the first depth and Button3 for a computed
    // equivalent quantity. The buttons left out, such as Button8 and Button10, can be used from
    // the start.
    for (Button* disabled : {Button4, Button6, Button5, Button7, Button3})
        disabled->setEnabled(false);
}

void TForm1::layOut() {
    // Columns: 0 the step's button; then two result slots, each a caption, a field and its unit.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    using platform::unitCell;
    // One counter runs through the whole grid, so a row is inserted or moved by moving its block
    // together with its increment; no row number below has to be changed by hand.
    int row = 0;
    // These captions stand in columns 2 and 5, directly above Edit1 and Edit2 of the next row.
    grid->addWidget(Label7, row, 2);
    grid->addWidget(Label8, row, 5);
    ++row;
    grid->addWidget(Button2, row, 0);
    grid->addWidget(Edit1, row, 2);
    grid->addWidget(Label9, row, 3);
    grid->addWidget(Edit2, row, 5);
    grid->addWidget(Label10, row, 6);
    ++row;
    grid->addWidget(Label23, row, 2);
    ++row;
    grid->addWidget(Button4, row, 0);
    grid->addWidget(Edit3, row, 2);
    grid->addWidget(Label11, row, 3);
    grid->addWidget(Label21, row, 4);
    grid->addWidget(Edit12, row, 5);
    grid->addWidget(Label19, row, 6);
    // The second depth stands under the first, so that the window stays within a small screen at a
    // large font.
    ++row;
    grid->addWidget(Label22, row, 4);
    grid->addWidget(Edit13, row, 5);
    grid->addWidget(Label20, row, 6);
    ++row;
    grid->addWidget(Button6, row, 0);
    grid->addWidget(Edit4, row, 2);
    // The unit and its exponent share one grid cell, so the exponent stays next to its unit and
    // takes no column of its own.
    grid->addLayout(unitCell(Label12, Label13), row, 3);
    ++row;
    grid->addWidget(Button5, row, 0);
    grid->addWidget(Edit8, row, 2);
    grid->addLayout(unitCell(Label16, Label17), row, 3);
    ++row;
    grid->addWidget(Button7, row, 0);
    grid->addWidget(Edit5, row, 2);
    grid->addWidget(Label2, row, 3);
    grid->addWidget(Edit9, row, 5);
    grid->addWidget(Label3, row, 6);
    ++row;
    grid->addWidget(Button3, row, 0);
    grid->addWidget(Edit6, row, 2);
    grid->addWidget(Label5, row, 3);
    grid->addWidget(Edit10, row, 5);
    grid->addWidget(Label6, row, 6);
    ++row;
    grid->addWidget(Button8, row, 0);
    grid->addWidget(Edit11, row, 2);
    grid->addWidget(Label18, row, 3);
    ++row;
    // The caption spans columns 0 to 6; kept in column 0 alone, its long text would widen the
    // button column and push the results to the right.
    grid->addWidget(Label1, row, 0, 1, 7);
    ++row;
    grid->addWidget(Label4, row, 0, 1, 7);
    ++row;
    grid->addWidget(Button10, row, 0);
    grid->addWidget(Edit7, row, 2);
    grid->addLayout(unitCell(Label14, Label15), row, 3);
    ++row;
    auto* buttons = new QHBoxLayout;
    // Apart, as buttons side by side are: the grid's spacing is not the buttons' own.
    buttons->setSpacing(6);
    buttons->addWidget(Button1);
    buttons->addWidget(CopyButton);
    buttons->addStretch();
    grid->addLayout(buttons, row, 0);
    // Column 1 holds no widget; its minimum width is the gap between the buttons and the first
    // result slot.
    grid->setColumnMinimumWidth(1, 6);
    // The empty row after the last one and the empty column 7 take up the spare space, so the rows
    // stay together at the top left when the window grows.
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(7, 1);
}

void TForm1::connectHandlers() {
    // textChanged is also emitted when the program sets a text, unlike textEdited. The enabling
    // rules depend on that, since these fields are written by the road's handlers and not typed.
    on(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    on(Edit2, &QLineEdit::textChanged, &TForm1::Edit2Change);
    on(Edit3, &QLineEdit::textChanged, &TForm1::Edit3Change);
    on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    on(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    on(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    on(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    on(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    on(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    on(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    on(Button10, &QPushButton::clicked, &TForm1::Button10Click);
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
}

// The hub shows each result of the road when a step writes it, in whichever window the step ran.
void TForm1::connectRoad() {
    // The handlers read r when a signal arrives, long after this method has returned. results()
    // therefore has to give a reference to storage that lives as long as the connections, and the
    // road has to update it before it emits. With the hub as context object, the connections end
    // when the hub is destroyed.
    const SingleRoad::Results& r = m_road.results();
    // Both texts are written even when nothing was computed, so the fields also follow a step that
    // failed or was reset; only a computed quantity opens the duration step. Nothing in the hub
    // disables Button3 again afterwards.
    QObject::connect(&m_road, &SingleRoad::equivalentShown, this, [this, &r](bool computed) {
        Edit1->setText(r.qe1.text());
        Edit2->setText(r.qe2.text());
        if (computed)
            Button3->setEnabled(true);
    });
    // Button7 is enabled by the signal itself, whatever the depth text is, and stays enabled.
    // Writing Edit3 also fires Edit3Change, which updates the two area buttons.
    QObject::connect(&m_road, &SingleRoad::depthShown, this, [this, &r] {
        Button7->setEnabled(true);
        Edit3->setText(r.depth.text());
        Edit12->setText(r.depth1.text());
        Edit13->setText(r.depth2.text());
    });
    QObject::connect(&m_road, &SingleRoad::actualAreaShown, this,
                     [this, &r] { Edit4->setText(r.actualArea.text()); });
    QObject::connect(&m_road, &SingleRoad::possibleAreaShown, this,
                     [this, &r] { Edit8->setText(r.possibleArea.text()); });
    QObject::connect(&m_road, &SingleRoad::approachShown, this, [this, &r] {
        Edit5->setText(r.approachHours.text());
        Edit9->setText(r.approachMinutes.text());
    });
    QObject::connect(&m_road, &SingleRoad::durationShown, this, [this, &r] {
        Edit6->setText(r.durationHours.text());
        Edit10->setText(r.durationMinutes.text());
    });
    QObject::connect(&m_road, &SingleRoad::lossesShown, this,
                     [this, &r] { Edit11->setText(r.losses.text()); });
    QObject::connect(&m_road, &SingleRoad::areaWindowShown, this,
                     [this, &r] { Edit7->setText(r.areaWindowArea.text()); });
    // The handler takes no step from the signal; it asks the road about every step again.
    QObject::connect(&m_road, &SingleRoad::staleChanged, this, &TForm1::showStale);
}

void TForm1::showStale() {
    using Step = SingleRoad::Step;
    // Fields written by one step share one flag. The flag is passed on when it is false too, so a
    // field loses its mark once its step is up to date again.
    const auto mark = [this](Step step, std::initializer_list<Edit*> fields) {
        const bool stale = m_road.isStale(step);
        for (Edit* field : fields)
            platform::showStale(field, stale);
    };
    // Each step is paired with the fields its signal handler fills in connectRoad; a result field
    // added there needs an entry here as well, or it would never be marked.
    mark(Step::Equivalent, {Edit1, Edit2});
    mark(Step::Depth, {Edit3, Edit12, Edit13});
    mark(Step::ActualArea, {Edit4});
    mark(Step::PossibleArea, {Edit8});
    mark(Step::Approach, {Edit5, Edit9});
    mark(Step::Duration, {Edit6, Edit10});
    mark(Step::AreaWindow, {Edit7});
    mark(Step::Losses, {Edit11});
}

// The names as the hub's captions say them.
QStringList TForm1::resultLines() const {
    // The copied text has no raised labels, so the square is written as a character within the
    // unit.
    const QString t = QStringLiteral("т"), km = QStringLiteral("км"), km2 = QStringLiteral("км²"),
                  h = QStringLiteral("ч."), min = QStringLiteral("мин.");
    // The values come from the fields and not from the road, so the copy matches what the window
    // shows. Times pass two pairs to one line, hours first and then minutes.
    return {
        resultLine(QStringLiteral("эквивалентное кол-во в-ва, первичное"), {{Edit1->text(), t}}),
        resultLine(QStringLiteral("эквивалентное кол-во в-ва, вторичное"), {{Edit2->text(), t}}),
        resultLine(QStringLiteral("глубина зоны заражения"), {{Edit3->text(), km}}),
        resultLine(QStringLiteral("глубина зоны заражения Г 1"), {{Edit12->text(), km}}),
        resultLine(QStringLiteral("глубина зоны заражения Г 2"), {{Edit13->text(), km}}),
        resultLine(QStringLiteral("площадь зоны фактического заражения АХОВ"), {{Edit4->text(), km2}}),
        resultLine(QStringLiteral("площадь зоны возможного заражения АХОВ"), {{Edit8->text(), km2}}),
        resultLine(QStringLiteral("время подхода зараженного воздуха к объекту"),
                   {{Edit5->text(), h}, {Edit9->text(), min}}),
        resultLine(QStringLiteral("продолжительность поражающего действия АХОВ"),
                   {{Edit6->text(), h}, {Edit10->text(), min}}),
        resultLine(QStringLiteral("возможные потери людей"), {{Edit11->text(), QStringLiteral("%")}}),
        resultLine(QStringLiteral("площадь зоны заражения АХОВ"), {{Edit7->text(), km2}}),
    };
}

// The inner refuse is the hub's own method, which shows the message; the step receives a separate
// Refuse object from runShowingFault and passes it on to the road.
void TForm1::runStep(const FaultFields& fields, const std::function<void(const Refuse& refuse)>& step) {
    runShowingFault(
        dialogs(), fields, [this](const QString& message) { refuse(message); }, step);
}

void TForm1::refuse(const QString& message) {
    dialogs().showError(message);
}

// Rule A: the depth step needs both equivalent quantities; the texts are not parsed ("0" counts).
void TForm1::applyRuleA() {
    // The rule is evaluated from both fields every time, so the button is disabled again if either
    // text no longer meets it.
    Button4->setEnabled(enabling::depthStep(Edit1->text(), Edit2->text()));
}

void TForm1::Edit1Change() {
    // The road writes Edit1 before Edit2, so the rule runs once between the two. Starting from
    // empty fields, "2" in Edit1 leaves Button4 disabled, and "0" in Edit2 then enables it.
    applyRuleA();
}

void TForm1::Edit2Change() {
    applyRuleA();
}

// Rule B: the two area steps need a depth.
void TForm1::Edit3Change() {
    // Clearing the depth disables both area steps again, while Button7 does not follow this rule.
    const bool depth = enabling::areaSteps(Edit3->text());
    Button6->setEnabled(depth);
    Button5->setEnabled(depth);
}

void TForm1::Button2Click() {
    // Nothing is calculated by this click; the quantities reach the hub later through
    // equivalentShown.
    m_windows.equivalent.Show();
}

void TForm1::Button4Click() {
    const TForm2& conditions = m_windows.equivalent;
    // Wind and hours are the fields that can be at fault, and no message is tied to one of them in
    // particular. The step captures locals by reference, so it must run before runStep returns.
    runStep({{conditions.windSpeedField(), conditions.hoursField()}, {}}, [&](const Refuse& refuse) {
        m_road.calculateDepth(conditions.windSpeedText(), conditions.hoursText(), refuse);
    });
}

void TForm1::Button6Click() {
    const TForm2& conditions = m_windows.equivalent;
    QWidget* hours = conditions.hoursField();
    // A negative time is tied to the hours field, the only text this step passes to the road.
    runStep({{hours}, {{calc::Message::NegativeTimeSinceAccident, hours}}},
            [&](const Refuse& refuse) { m_road.calculateActualArea(conditions.hoursText(), refuse); });
}

// A picture that cannot be loaded ends the step inside the sector window, before Edit8 is written.
void TForm1::Button5Click() {
    const TForm2& conditions = m_windows.equivalent;
    QWidget* wind = conditions.windSpeedField();
    runStep({{wind}, {{calc::Message::NegativeWind, wind}}}, [&](const Refuse& refuse) {
        // The road calls this back with the angle and area, which go to the sector window. The
        // hub's own field is filled separately, by the possibleAreaShown handler.
        m_road.calculatePossibleArea(conditions.windSpeedText(), refuse, [this](float angle, float area) {
            m_windows.sector.fillSector(angle, area);
        });
    });
}

void TForm1::Button7Click() {
    // The approach window runs its own step; its hours and minutes come back through
    // approachShown.
    m_windows.approach.Show();
}

void TForm1::Button3Click() {
    const TForm2& conditions = m_windows.equivalent;
    QWidget* wind = conditions.windSpeedField();
    QWidget* layer = conditions.layerField();
    // All three typed fields can be at fault, but only wind and layer have a message that points
    // to them. The substance goes to the road as a position, not as text, and has no field in this
    // list.
    runStep({{wind, conditions.temperatureField(), layer},
             {{calc::Message::NegativeWind, wind}, {calc::Message::NegativeLayer, layer}}},
            [&](const Refuse& refuse) {
                m_road.calculateDuration(conditions.substancePosition(), conditions.windSpeedText(),
                                         conditions.temperatureText(), conditions.layerText(), refuse);
            });
}

void TForm1::Button8Click() {
    // The losses window is told which hub opened it; its result returns through lossesShown into
    // Edit11.
    m_windows.losses.showFrom(TFo::Hub::Single);
}

void TForm1::Button10Click() {
    // This area has its own window and its own field, Edit7, apart from the area steps that write
    // Edit4 and Edit8.
    m_windows.actualArea.Show();
}

void TForm1::Button1Click() {
    close();
}
