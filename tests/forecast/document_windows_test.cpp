// Tests of the forecast's documents as the windows make them: the summary page, the OpenDocument copy and
// what rendering a document leaves on screen.
#include "app/rec.h"
#include "app/rez.h"
#include "forecast/document.h"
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
    toolOutput(QStringLiteral("cp"), {pdf, QStringLiteral("/tmp/x/summary.pdf")});
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    for (const char* expected : {"Сводка прогноза",
                                 "Объект Водоочистная станция № 2",
                                 "Дата и время аварии 25.12.2026 14:30",
                                 "Место аварии широта 55.75°, долгота 37.62°",
                                 "Ветер дует с направления 270° от севера",
                                 "ветер 1 м/с, температура воздуха 20 °C, время после аварии 1 ч",
                                 "Инверсия",
                                 "Хлор 10 т",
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
