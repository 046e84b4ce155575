// Tests of the forecast's documents as the windows make them: the summary page, the OpenDocument copy and
// what rendering a document leaves on screen.
#include "app/rec.h"
#include "app/rez.h"
#include "forecast/document.h"
#include "roads/FacilityRoad.h"
#include "text/Reading.h"
#include "support/ForecastFixture.h"
#include "support/PdfTools.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <utility>

namespace {

class DocumentWindowsTest : public ForecastFixture {
protected:
    TFormrec& rec() {
        app->Formrec().Show();
        return app->Formrec();
    }
    QPushButton* button(QWidget& window, const char* name) {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }
    QString savePdf(QWidget& window, const QString& name) {
        dialogs.answerSave(out.filePath(name));
        click(button(window, "PdfButton"));
        return out.filePath(name);
    }
    // The main window's first menu as it draws itself.
    QImage menuPicture() {
        auto* menu =
            app->Form0().findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions().front()->menu();
        menu->ensurePolished();
        menu->adjustSize();
        QImage image(menu->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        menu->render(&image);
        return image;
    }

    // A facility at 20 °C, 1 m/s and 1 h under inversion with one entry of `tonnes` of each of `substances`
    // in a layer of 0.05 m, both areas, and the losses computed from its hub.
    void facilityOf(const std::vector<int>& substances, const QString& tonnes = QStringLiteral("2")) {
        type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
        type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("1"));
        type(ui::edit(app->Formi(), "Edit3"), QStringLiteral("1"));
        ui::listBox(app->Formi(), "ListBox1")->choose(0);
        for (int substance : substances) {
            ui::listBox(app->Formi1(), "ListBox1")->choose(substance);
            type(ui::edit(app->Formi1(), "Edit1"), tonnes);
            type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
            click(ui::button(app->Formi1(), "Button1"));
        }
        click(ui::button(app->Form01(), "Button5")); // actual area
        click(ui::button(app->Form01(), "Button2")); // possible area
        click(ui::button(app->Form01(), "Button3")); // losses
        ui::listBox(app->Fo(), "ListBox1")->choose(1);
        type(ui::edit(app->Fo(), "Edit1"), QStringLiteral("50"));
        click(ui::button(app->Fo(), "Button1"));
    }
    // The summary saved from `window`'s summary menu.
    QString saveSummary(QWidget& window, const QString& name) {
        dialogs.answerSave(out.filePath(name));
        ui::action(window, "SummaryPdfAction")->trigger();
        return out.filePath(name + QStringLiteral(".pdf"));
    }

    QTemporaryDir out;
};

} // namespace

// A PDF of the whole forecast, zone drawing included, leaves the program's menus drawn as they were.
TEST_F(DocumentWindowsTest, MenusLookTheSameAfterAPdf) {
    chlorineThroughEveryStep();
    const QImage before = menuPicture();
    savePdf(rec(), QStringLiteral("one.pdf"));
    savePdf(rec(), QStringLiteral("two.pdf"));
    ASSERT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("two.pdf"))));
    const QImage after = menuPicture();
    EXPECT_EQ(after, before);
}

namespace {

// The words of an OpenDocument text's content, blanks made one.
QString odtText(const QString& path) {
    QString xml =
        toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    xml.replace(QRegularExpression(QStringLiteral("<text:s[^>]*/>")), QStringLiteral(" "));
    xml.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    for (const auto& [entity, text] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        xml.replace(QLatin1String(entity), QLatin1String(text));
    return xml.simplified();
}

} // namespace

// The chlorine example's summary: every item on one page, values rounded for reading.
TEST_F(DocumentWindowsTest, ChlorineSummaryHoldsEveryItemOnOnePage) {
    chlorineThroughEveryStep();
    type(ui::edit(rec(), "FacilityEdit"), QStringLiteral("Водоочистная станция № 2"));
    type(ui::edit(rec(), "AccidentTimeEdit"), QStringLiteral("25.12.2026 14:30"));
    type(ui::edit(rec(), "LatitudeEdit"), QStringLiteral("55.75"));
    type(ui::edit(rec(), "LongitudeEdit"), QStringLiteral("37.62"));
    type(ui::edit(rec(), "WindFromEdit"), QStringLiteral("270"));
    ASSERT_TRUE(dialogs.boxes().empty()) << ::testing::PrintToString(dialogs.texts());
    dialogs.answerSave(out.filePath(QStringLiteral("summary")));
    ui::action(rec(), "SummaryPdfAction")->trigger();
    const QString pdf = out.filePath(QStringLiteral("summary.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << ::testing::PrintToString(dialogs.texts());
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    for (const char* expected : {"Сводка прогноза",
                                 "Объект Водоочистная станция № 2",
                                 "Дата и время аварии 25.12.2026 14:30",
                                 "Место аварии широта 55.75°, долгота 37.62°",
                                 "Ветер дует с направления 270° от севера",
                                 "ветер 1 м/с, температура воздуха 20 °C, время после аварии 1 ч",
                                 "Инверсия",
                                 "Хлор 10",
                                 "Глубина зоны заражения 5 км",
                                 "Площадь зоны возможного заражения 39.2 км²",
                                 "Площадь зоны фактического заражения 2.03 км²",
                                 "Время подхода заражённого воздуха к объекту 0 ч 48 мин",
                                 "Продолжительность поражающего действия 1 ч 30 мин",
                                 "Потери людей, % 82.7 %",
                                 "Потери людей, чел. число людей не задано",
                                 "Места в зоне заражения не заданы",
                                 "Зона заражения в масштабе",
                                 "Дата и время составления: ",
                                 "Расчёт выполнил",
                                 "Проверил",
                                 "Подпись"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1.80000007152557"))); // the full digits stay in the record
}

// A facility of three substances: each with its amount, the losses computed from its hub in its column, on
// one page; a facility of ten still fits it.
TEST_F(DocumentWindowsTest, FacilitySummaryFitsOnePage) {
    facilityOf({chlorine, 2, 12}); // chlorine, ammonia under pressure, and one more of the list
    ASSERT_EQ(app->facilityRoad().log().entries.size(), 3u);
    ASSERT_TRUE(dialogs.boxes().empty()) << ::testing::PrintToString(dialogs.texts());
    const QString pdf = saveSummary(rec(), QStringLiteral("facility"));
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    for (const QString& expected :
         {QStringLiteral("Результат Объект с несколькими АХОВ"), QStringLiteral("Хлор 2"),
          QStringLiteral("Аммиак"),
          QStringLiteral("Глубина зоны заражения ") +
              reading::rounded(app->facilityRoad().results().depth.value()) + QStringLiteral(" км"),
          QStringLiteral("Потери людей, % ") +
              reading::rounded(app->facilityRoad().results().losses.value()) + QStringLiteral(" %"),
          QStringLiteral("Время подхода заражённого воздуха к объекту —"), QStringLiteral("Расчёт выполнил")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Один АХОВ")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("ветер 1 м/с, температура воздуха 20 °C, время после аварии 1 ч")));

    facilityOf({3, 4, 5, 6, 7, 8, 9});
    ASSERT_EQ(app->facilityRoad().log().entries.size(), 10u);
    const QString ten = saveSummary(rec(), QStringLiteral("ten"));
    EXPECT_EQ(pdfPages(ten), 1);
}

// The losses computed from the facility's hub are the facility's in the whole document, the single road's
// when its hub opened the window; the report keeps them where the report file has them.
TEST_F(DocumentWindowsTest, LossesBelongToTheRoadWhoseHubOpenedTheWindow) {
    chlorineThroughEveryStep(); // losses from the single road's hub: 82.7 %
    facilityOf({chlorine});     // and from the facility's hub: 50 % sheltered
    const QString losses = reading::rounded(app->facilityRoad().results().losses.value());
    ASSERT_NE(losses, QStringLiteral("82.7"));
    const QString text = pdfText(savePdf(rec(), QStringLiteral("both.pdf")));
    const int single = text.indexOf(QStringLiteral("Один АХОВ. Результаты"));
    const int facility = text.indexOf(QStringLiteral("Объект с несколькими АХОВ. Результаты"));
    ASSERT_GT(single, 0);
    ASSERT_GT(facility, single);
    EXPECT_TRUE(text.mid(single, facility - single).contains(QStringLiteral("Потери людей, % —")));
    EXPECT_TRUE(
        text.mid(facility).contains(QStringLiteral("Потери людей, % ") + losses + QStringLiteral(" %")))
        << text.toStdString();
    // The record shows the losses as both hubs' fields do; the results table of the single road has none.
    const int singleRecord = text.indexOf(QStringLiteral("Один АХОВ. Эквивалентные количества"));
    EXPECT_FALSE(text.mid(single, singleRecord - single).contains(losses + QStringLiteral(" %")));
}

// The OpenDocument copy holds the text of the PDF, its tables and its pictures; the PDF says what made it
// and what it is about.
TEST_F(DocumentWindowsTest, OdtHoldsTheSameTextAndThePdfItsMetadata) {
    chlorineThroughEveryStep();
    type(ui::edit(rec(), "FacilityEdit"), QStringLiteral("Склад хлора"));
    EXPECT_EQ(ui::caption(button(rec(), "OdtButton")), QStringLiteral("Сохранить в ODT…"));
    EXPECT_EQ(ui::caption(button(rec(), "SummaryButton")), QStringLiteral("Сводка…"));
    EXPECT_EQ(ui::caption(button(app->Formrez(), "OdtButton")), QStringLiteral("Сохранить в ODT…"));
    EXPECT_EQ(ui::caption(button(app->Formrez(), "SummaryButton")), QStringLiteral("Сводка…"));
    dialogs.answerSave(out.filePath(QStringLiteral("copy")));
    click(button(rec(), "OdtButton"));
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("Документы OpenDocument (*.odt)"));
    const QString odt = out.filePath(QStringLiteral("copy.odt"));
    ASSERT_TRUE(QFileInfo::exists(odt)) << ::testing::PrintToString(dialogs.texts());
    const QString text = odtText(odt);
    const QString pdf = pdfText(savePdf(rec(), QStringLiteral("copy.pdf")));
    for (const QString& expected :
         {QStringLiteral("Сводка прогноза"), QStringLiteral("Склад хлора"),
          QStringLiteral("Глубина зоны заражения 5 км"), QStringLiteral("количество Q0 10 т"),
          QStringLiteral("Гп ≤ Г: глубина ограничена переносом, Г = Гп = 5 км"),
          QStringLiteral("разлившееся вещество - Хлор 10 тонн"), QStringLiteral("Расчёт выполнил")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(pdf.contains(expected)) << expected.toStdString();
    }
    const QString files = toolOutput(QStringLiteral("unzip"), {QStringLiteral("-l"), odt});
    EXPECT_EQ(files.count(QStringLiteral("Pictures/")), 2)
        << files.toStdString(); // the summary's zone, the road's

    const QString info = toolOutput(QStringLiteral("pdfinfo"), {out.filePath(QStringLiteral("copy.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") + document::title)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+zarn \\d+\\.\\d+"))));
    const QString meta = toolOutput(QStringLiteral("pdfinfo"),
                                    {QStringLiteral("-meta"), out.filePath(QStringLiteral("copy.pdf"))});
    EXPECT_TRUE(
        meta.contains(QStringLiteral("<pdf:Keywords>АХОВ, зона заражения, прогноз, сводка</pdf:Keywords>")))
        << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("сводка, ход расчёта и отчёт")));
}
