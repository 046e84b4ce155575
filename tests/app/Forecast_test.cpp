// The forecast window: the whole forecast as the operator types, without a message box, kept in scenarios.
#include "app/Forecast.h"

#include "batch/command_line.h"
#include "app/Help.h"
#include "app/pr.h"
#include "app/scenario_document.h"
#include "app/zonedrawing_widget.h"
#include "support/AppFixture.h"
#include "support/PdfTools.h"
#include "text/NumberText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

class ForecastWindowTest : public AppFixture {
protected:
    TFormforecast& w() { return app->Formforecast(); }
    platform::Edit* edit(const char* name) { return ui::edit(w(), name); }
    platform::ComboBox* box(const char* name) { return ui::comboBox(w(), name); }
    QTableWidget* table(const char* name) { return ui::find<QTableWidget>(w(), name); }

    // The chlorine example: 10 t, 1 m/s, 20 °C, 0.05 m, 1 h, a clear night, an object at 4 km.
    void typeChlorineExample(const char* layer = "0.05") {
        ui::action(app->Form0(), "N15")->trigger();
        box("SubstanceBox")->type(QStringLiteral("Хлор"));
        type(edit("AmountEdit"), QStringLiteral("10"));
        type(edit("LayerEdit"), QString::fromLatin1(layer));
        type(edit("WindEdit"), QStringLiteral("1"));
        type(edit("TemperatureEdit"), QStringLiteral("20"));
        type(edit("HoursEdit"), QStringLiteral("1"));
        box("TimeOfDayBox")->choose(1);
        box("CloudBox")->choose(1);
        type(edit("DistanceEdit"), QStringLiteral("4"));
    }

    // The value shown in the row named `name` of the results, its unit and its tooltip.
    struct Shown {
        QString value, unit, tooltip;
        bool found = false;
    };
    Shown row(const QString& name) {
        QTableWidget* results = table("ResultsTable");
        for (int r = 0; r < results->rowCount(); ++r)
            if (results->item(r, 0)->text().startsWith(name))
                return {results->item(r, 1)->text(), results->item(r, 2)->text(),
                        results->item(r, 1)->toolTip(), true};
        return {};
    }
    QString value(const char* name) { return row(QString::fromUtf8(name)).value; }
};

TEST_F(ForecastWindowTest, TheChlorineExampleReadsRoundedWithTheFullValuesInTheTooltips) {
    typeChlorineExample();
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Прогноз последствий аварии"));
    const struct {
        const char* name;
        const char* value;
        const char* unit;
        const char* tooltip;
    } rows[] = {
        {"Устойчивость воздуха", "Инверсия", "", "Инверсия"},
        {"Qэ1", "1.8", "т", "1.80000007152557 т"},
        {"Qэ2", "5.58", "т", "5.57894706726074 т"},
        {"Глубина зоны заражения", "5", "км", "5 км"},
        {"Площадь фактического заражения", "2.03", "км²", "2.02500009536743 км²"},
        {"Площадь возможного заражения", "39.2", "км²", "39.2400016784668 км²"},
        {"Угол сектора", "180", "°", "180 °"},
        {"Подход облака к объекту", "0 ч 48 мин", "", "0.800000011920929 ч"},
        {"Продолжительность заражения", "1 ч 30 мин", "", "1.49807691574097 ч"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Shown shown = row(QString::fromUtf8(r.name));
        ASSERT_TRUE(shown.found);
        EXPECT_EQ(shown.value, QString::fromUtf8(r.value));
        EXPECT_EQ(shown.unit, QString::fromUtf8(r.unit));
        EXPECT_EQ(shown.tooltip, QString::fromUtf8(r.tooltip));
    }
    EXPECT_EQ(ui::label(w(), "ClassLabel")->text(), QStringLiteral("В расчёте: Инверсия (по погоде)"));
    // The zone drawn to scale, the object inside it.
    const record::ZonePicture& picture = ui::find<zonedrawing::ZoneView>(w(), "ZoneView")->picture();
    EXPECT_TRUE(picture.why.isEmpty()) << picture.why.toStdString();
    EXPECT_EQ(picture.depth, 5);
    EXPECT_EQ(picture.objectTime, QStringLiteral("0 ч 48 мин"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ForecastWindowTest, TheMachinesSeparatorIsShownAndBothAreTaken) {
    text::setDecimalSeparator(u',');
    typeChlorineExample("0.05");
    EXPECT_EQ(value("Qэ2"), QStringLiteral("5,58"));
    EXPECT_EQ(row(QStringLiteral("Qэ2")).tooltip, QStringLiteral("5,57894706726074 т"));
    type(edit("LayerEdit"), QStringLiteral("0,05"));
    EXPECT_EQ(value("Qэ2"), QStringLiteral("5,58"));
    text::setDecimalSeparator(u'.');
}

TEST_F(ForecastWindowTest, WhatCannotBeComputedYetSaysWhyAndARefusedInputIsFramedWithoutABox) {
    typeChlorineExample();
    type(edit("WindEdit"), QString());
    EXPECT_EQ(value("Глубина зоны заражения"), QStringLiteral("введите скорость ветра"));
    EXPECT_TRUE(row(QStringLiteral("Глубина зоны заражения")).tooltip.isEmpty());
    EXPECT_FALSE(ui::label(w(), "WindEditRefusal")->isVisibleTo(&w()));

    type(edit("WindEdit"), QStringLiteral("-1"));
    EXPECT_EQ(value("Qэ1"), QStringLiteral("исправьте скорость ветра"));
    EXPECT_FALSE(edit("WindEdit")->styleSheet().isEmpty());
    EXPECT_TRUE(ui::label(w(), "WindEditRefusal")->isVisibleTo(&w()));
    EXPECT_EQ(ui::label(w(), "WindEditRefusal")->text(),
              QStringLiteral("Скорость ветра не может быть меньше нуля!"));

    type(edit("WindEdit"), QStringLiteral("1 м/с"));
    EXPECT_EQ(ui::label(w(), "WindEditRefusal")->text(), QStringLiteral("Неправильный ввод: это не число"));

    type(edit("WindEdit"), QStringLiteral("1"));
    EXPECT_TRUE(edit("WindEdit")->styleSheet().isEmpty());
    EXPECT_EQ(value("Qэ1"), QStringLiteral("1.8"));

    // An object beyond the zone, in one phrase.
    type(edit("DistanceEdit"), QStringLiteral("6"));
    EXPECT_EQ(value("Подход облака к объекту"), QStringLiteral("не дойдёт"));
    // A name that is no substance of the list.
    box("SubstanceBox")->type(QStringLiteral("Хлорр"));
    EXPECT_EQ(ui::label(w(), "SubstanceBoxRefusal")->text(), QStringLiteral("Нет такого вещества в перечне"));
    EXPECT_EQ(value("Qэ1"), QStringLiteral("выберите вещество"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ForecastWindowTest, AnotherSubstanceIsDescribedInTheWindowItself) {
    typeChlorineExample();
    EXPECT_FALSE(edit("OtherEdit1")->isVisibleTo(&w()));
    box("SubstanceBox")->type(QStringLiteral("другое вещество"));
    EXPECT_TRUE(edit("OtherEdit1")->isVisibleTo(&w()));
    EXPECT_EQ(value("Qэ1"), QStringLiteral("введите удельную теплоёмкость другого вещества"));
    const char* chlorineLike[] = {"1", "1", "2", "50", "100", "1", "0.9"};
    for (int i = 0; i < 7; ++i)
        type(edit(QStringLiteral("OtherEdit%1").arg(i + 1).toLatin1().constData()),
             QString::fromLatin1(chlorineLike[i]));
    EXPECT_FALSE(row(QStringLiteral("Qэ1")).tooltip.isEmpty());
    type(edit("OtherEdit5"), QStringLiteral("сто"));
    EXPECT_FALSE(edit("OtherEdit5")->styleSheet().isEmpty());
    EXPECT_EQ(value("Qэ1"), QStringLiteral("исправьте молекулярный вес другого вещества"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ForecastWindowTest, AnEmptyLayerIsAFreeSpillAndTheResultsSaySo) {
    typeChlorineExample("");
    EXPECT_EQ(value("Qэ2"), QStringLiteral("5.58"));
    EXPECT_TRUE(ui::label(w(), "NoteLabel")->isVisibleTo(&w()));
    EXPECT_TRUE(ui::label(w(), "NoteLabel")->text().contains(QStringLiteral("свободный разлив")));
}

TEST_F(ForecastWindowTest, AClassSetByHandServesTheFacilityWhoseDurationIsItsLongest) {
    typeChlorineExample();
    box("ModeBox")->choose(1);
    EXPECT_EQ(value("Qэ объекта"), QStringLiteral("добавьте вещество"));
    QTableWidget* substances = table("SubstancesTable");
    const struct {
        const char* name;
        const char* amount;
        const char* layer;
    } entries[] = {{"хлор", "10", "0.05"}, {"Аммиак под давл.", "50", ""}};
    for (const auto& e : entries) {
        click(ui::button(w(), "AddSubstanceButton"));
        const int r = substances->rowCount() - 1;
        substances->item(r, 0)->setText(QString::fromUtf8(e.name));
        substances->item(r, 1)->setText(QString::fromLatin1(e.amount));
        substances->item(r, 2)->setText(QString::fromLatin1(e.layer));
    }
    box("ClassBox")->choose(2);
    EXPECT_EQ(ui::label(w(), "ClassLabel")->text(), QStringLiteral("В расчёте: Изотермия (задана вручную)"));
    EXPECT_TRUE(row(QStringLiteral("Qэ объекта")).found);
    EXPECT_FALSE(row(QStringLiteral("Qэ1")).found);
    EXPECT_FALSE(row(QStringLiteral("Qэ объекта")).tooltip.isEmpty());
    EXPECT_TRUE(row(QStringLiteral("Продолжительность заражения — наибольшая")).found);

    substances->item(1, 1)->setText(QStringLiteral("-5"));
    EXPECT_EQ(substances->item(1, 1)->toolTip(),
              QStringLiteral("Количество пролитого вещества не может быть меньше нуля!"));
    EXPECT_EQ(value("Глубина зоны заражения"), QStringLiteral("исправьте количество вещества в строке 2"));
    substances->setCurrentCell(1, 0);
    click(ui::button(w(), "RemoveSubstanceButton"));
    EXPECT_EQ(substances->rowCount(), 1);
    EXPECT_FALSE(value("Глубина зоны заражения").startsWith(QStringLiteral("исправьте")));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ForecastWindowTest, EverythingTypedIsKeptInTheScenarioAndComesBackComputed) {
    typeChlorineExample();
    box("ModeBox")->choose(1);
    click(ui::button(w(), "AddSubstanceButton"));
    table("SubstancesTable")->item(0, 0)->setText(QStringLiteral("Хлор"));
    table("SubstancesTable")->item(0, 1)->setText(QStringLiteral("7"));
    box("ModeBox")->choose(0);
    EXPECT_TRUE(app->document().modified());
    const QString path = dataDir.filePath(QStringLiteral("forecast.zarn"));
    dialogs.answerSave(path);
    ui::action(app->Form0(), "N9")->trigger();
    ASSERT_EQ(app->document().fileName(), path);

    ui::action(app->Form0(), "N11")->trigger();
    EXPECT_TRUE(edit("AmountEdit")->text().isEmpty());
    EXPECT_EQ(value("Qэ1"), QStringLiteral("выберите вещество"));
    EXPECT_EQ(table("SubstancesTable")->rowCount(), 0);

    ASSERT_TRUE(app->openScenario(path));
    EXPECT_EQ(edit("AmountEdit")->text(), QStringLiteral("10"));
    EXPECT_EQ(value("Qэ2"), QStringLiteral("5.58"));
    ASSERT_EQ(table("SubstancesTable")->rowCount(), 1);
    EXPECT_EQ(table("SubstancesTable")->item(0, 1)->text(), QStringLiteral("7"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
}

TEST_F(ForecastWindowTest, TheMapFilesNeedThePositionAndAreWrittenWhenItIsTyped) {
    typeChlorineExample();
    click(ui::button(w(), "GeoJsonButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::Error);
    EXPECT_EQ(dialogs.boxes()[0].text,
              QStringLiteral("Для карты введите широту, долготу и направление ветра."));
    dialogs.clear();

    type(edit("LatitudeEdit"), QStringLiteral("55,75"));
    type(edit("LongitudeEdit"), QStringLiteral("37.62"));
    type(edit("WindFromEdit"), QStringLiteral("400"));
    EXPECT_EQ(ui::label(w(), "PositionRefusal")->text(),
              QStringLiteral("Направление ветра — число от 0 до 360° от севера"));
    EXPECT_TRUE(ui::find<zonedrawing::ZoneView>(w(), "ZoneView")
                    ->picture()
                    .title.contains(QStringLiteral("направление ветра не задано")));
    type(edit("WindFromEdit"), QStringLiteral("315"));
    EXPECT_EQ(ui::find<zonedrawing::ZoneView>(w(), "ZoneView")->picture().windFrom, 315);
    EXPECT_FALSE(ui::find<zonedrawing::ZoneView>(w(), "ZoneView")
                     ->picture()
                     .title.contains(QStringLiteral("направление ветра не задано")));
    const QString path = dataDir.filePath(QStringLiteral("zones"));
    dialogs.answerSave(path);
    click(ui::button(w(), "GeoJsonButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::SaveDialog);
    QFile file(path + QStringLiteral(".geojson"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject geo = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(geo.value(QStringLiteral("type")).toString(), QStringLiteral("FeatureCollection"));
}

TEST_F(ForecastWindowTest, ThePdfHoldsThisWindowsForecastRoundedWithTheFullValues) {
    typeChlorineExample();
    const QString path = dataDir.filePath(QStringLiteral("forecast"));
    dialogs.answerSave(path);
    click(ui::button(w(), "PdfButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::SaveDialog);
    const QString text = pdfText(path + QStringLiteral(".pdf")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Прогноз последствий аварии"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5.58 (5.57894706726074)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0 ч 48 мин"))) << text.toStdString();
}

TEST_F(ForecastWindowTest, CopiesCarryTheFullValues) {
    typeChlorineExample();
    click(ui::button(w(), "CopyButton"));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("5.57894706726074 т"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("1.49807691574097 ч"))) << copied.toStdString();

    // The same text in place of the table, following the inputs.
    click(ui::button(w(), "RecordButton"));
    auto* record = ui::find<QPlainTextEdit>(w(), "RecordText");
    EXPECT_TRUE(record->isVisible());
    EXPECT_FALSE(table("ResultsTable")->isVisible());
    EXPECT_EQ(record->toPlainText(), copied);
    type(edit("AmountEdit"), QStringLiteral("20"));
    EXPECT_TRUE(record->toPlainText().contains(QStringLiteral("количество 20 т")));
    click(ui::button(w(), "RecordButton"));
    EXPECT_FALSE(record->isVisible());
    EXPECT_TRUE(table("ResultsTable")->isVisible());
}

TEST_F(ForecastWindowTest, EnterMovesOnTheProgramsKeysWorkAndEscapeCloses) {
    typeChlorineExample();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    edit("AmountEdit")->setFocus();
    QTest::keyClick(edit("AmountEdit"), Qt::Key_Return);
    EXPECT_EQ(w().focusWidget(), edit("LayerEdit"));
    // The program's keys work here too: the record in place of the table, the scenario saved.
    QTest::keyClick(edit("AmountEdit"), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(ui::find<QPlainTextEdit>(w(), "RecordText")->isVisible());
    QTest::keyClick(edit("AmountEdit"), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(ui::find<QPlainTextEdit>(w(), "RecordText")->isVisible());
    QTest::keyClick(edit("AmountEdit"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::SaveDocumentDialog);
    box("SubstanceBox")->setFocus();
    QTest::keyClick(box("SubstanceBox")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w().focusWidget(), edit("AmountEdit"));
    QTest::keyClick(edit("LayerEdit"), Qt::Key_Escape);
    EXPECT_FALSE(w().isVisible());
}

// The results' rows fit their texts at the widths the window shows them with, also before any input.
TEST_F(ForecastWindowTest, TheResultsRowsFitTheirTextsAsShown) {
    ui::action(app->Form0(), "N15")->trigger();
    QApplication::processEvents();
    QTableWidget* results = table("ResultsTable");
    std::vector<int> shown;
    for (int r = 0; r < results->rowCount(); ++r)
        shown.push_back(results->rowHeight(r));
    results->resizeRowsToContents();
    for (int r = 0; r < results->rowCount(); ++r)
        EXPECT_EQ(shown[static_cast<std::size_t>(r)], results->rowHeight(r)) << r;
}

// Opened from the menu, the window takes typing in its first input, not in its buttons.
TEST_F(ForecastWindowTest, OpensWithTheFocusInTheFirstInput) {
    ui::action(app->Form0(), "N15")->trigger();
    EXPECT_EQ(w().focusWidget(), box("ModeBox"));
}

// Enter in the list that typing filters takes the name, as typed or as chosen in the list, and moves on.
TEST_F(ForecastWindowTest, EnterInTheFilteredSubstanceListMovesOn) {
    struct Case {
        const char* typed;
        int downs;
        const char* taken;
    };
    for (const Case& c : {Case{"Хлор", 0, "Хлор"}, Case{"Хлорис", 1, "Хлористый водород"}}) {
        SCOPED_TRACE(c.typed);
        ui::action(app->Form0(), "N15")->trigger();
        platform::ComboBox* substance = box("SubstanceBox");
        substance->setFocus();
        substance->lineEdit()->clear();
        // Character by character with its text, as a keyboard of any layout sends it.
        for (QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, substance->lineEdit(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        QAbstractItemView* list = substance->completer()->popup();
        ASSERT_TRUE(list->isVisible());
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(substance->currentText(), QString::fromUtf8(c.taken));
        // The keyboard's focus: the window's own record of it lags behind a closed popup offscreen.
        EXPECT_EQ(QApplication::focusWidget(), edit("AmountEdit"));
    }
}

TEST_F(ForecastWindowTest, F1OpensItsPageOfTheGuideOverTheResultsNotTheInputs) {
    typeChlorineExample();
    QTest::keyClick(&w(), Qt::Key_F1);
    TFormhelp& help = app->Formhelp();
    ASSERT_TRUE(help.isVisible());
    EXPECT_EQ(help.HelpText->source().fragment(), QStringLiteral("forecast"));
    EXPECT_GE(help.geometry().left(), w().resultsArea().left());
    EXPECT_GE(help.geometry().top(), w().resultsArea().top());

    // On the places' pages it opens at their section.
    auto* tabs = ui::find<QTabWidget>(w(), "ResultsTabs");
    for (int page : {1, 2}) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
        ASSERT_EQ(tabs->currentIndex(), page);
        QTest::keyClick(&w(), Qt::Key_F1);
        EXPECT_EQ(help.HelpText->source().fragment(), QStringLiteral("places"));
        EXPECT_TRUE(help.HelpText->toPlainText().contains(QStringLiteral("Места под угрозой")));
    }
}

TEST_F(ForecastWindowTest, TheProgramCanStartWithTheWindowOpen) {
    app->run(false, QStringLiteral("Formforecast"));
    EXPECT_TRUE(app->Form0().isVisible());
    EXPECT_TRUE(w().isVisible());
}

TEST(ForecastCommandLine, OpensTheWindowOnlyWithTheWindows) {
    EXPECT_TRUE(parseCommandLine({QStringLiteral("zarn"), QStringLiteral("--forecast")}).forecast);
    EXPECT_FALSE(parseCommandLine({QStringLiteral("zarn")}).forecast);
    const CommandLine batch = parseCommandLine({QStringLiteral("zarn"), QStringLiteral("--forecast"),
                                                QStringLiteral("--batch"), QStringLiteral("in.csv")});
    EXPECT_EQ(batch.mode, CommandLine::UsageError);
    EXPECT_EQ(batch.error, QStringLiteral("Параметр --forecast действует только в окнах программы."));
}

} // namespace

// The forecast window's summary: the chlorine example with its people, on one page, and the window's own
// document after it; the same as an OpenDocument text.
TEST_F(ForecastWindowTest, TheSummaryAndTheDocumentOfTheWindow) {
    typeChlorineExample();
    type(edit("PeopleEdit"), QStringLiteral("100"));
    type(edit("ProvisionEdit"), QStringLiteral("12.3"));
    box("PlaceBox")->choose(1);
    type(edit("FacilityEdit"), QStringLiteral("Склад хлора"));
    type(edit("AccidentTimeEdit"), QStringLiteral("25.12.2026 14:30"));
    EXPECT_EQ(ui::caption(ui::button(w(), "SummaryButton")), QStringLiteral("Сводка…"));
    QTemporaryDir out;
    dialogs.answerSave(out.filePath(QStringLiteral("summary")));
    ui::action(w(), "SummaryPdfAction")->trigger();
    const QString summary = out.filePath(QStringLiteral("summary.pdf"));
    ASSERT_TRUE(QFile::exists(summary)) << ::testing::PrintToString(dialogs.texts());
    EXPECT_EQ(pdfPages(summary), 1);
    const QString text = pdfText(summary);
    for (const char* expected :
         {"Сводка прогноза", "Объект Склад хлора", "Дата и время аварии 25.12.2026 14:30", "Хлор 10",
          "Глубина зоны заражения 5 км", "Время подхода заражённого воздуха к объекту 0 ч 48 мин",
          "Потери людей, % 82.7 %", "Потери людей, чел. 83 чел.", "Расчёт выполнил", "Проверил"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    dialogs.answerSave(out.filePath(QStringLiteral("whole")));
    click(ui::button(w(), "PdfButton"));
    const QString whole = out.filePath(QStringLiteral("whole.pdf"));
    EXPECT_GE(pdfPages(whole), 2);
    EXPECT_TRUE(pdfText(whole, 1, 1).contains(QStringLiteral("Сводка прогноза")));
    EXPECT_TRUE(pdfText(whole, 2, 2).contains(QStringLiteral("Исходные данные")));
    dialogs.answerSave(out.filePath(QStringLiteral("whole")));
    click(ui::button(w(), "OdtButton"));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("whole.odt"))));
}
