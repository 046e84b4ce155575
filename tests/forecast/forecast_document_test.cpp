// Tests of the forecast's document from the record and the results window, and of the zones exported for a
// map from the record window.
#include "app/rec.h"
#include "app/rez.h"
#include "forecast/document.h"
#include "forecast/forecast_document.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "support/Expected.h"
#include "support/ForecastFixture.h"
#include "support/PdfTools.h"
#include "text/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

class ForecastDocumentTest : public ForecastFixture {
protected:
    TFormrec& rec() {
        app->Formrec().Show();
        return app->Formrec();
    }
    QPushButton* button(QWidget& window, const char* name) {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }
    // The PDF saved through `window`'s PdfButton under `name` in the test's folder.
    QString savePdf(QWidget& window, const QString& name) {
        dialogs.answerSave(out.filePath(name));
        click(button(window, "PdfButton"));
        return out.filePath(name);
    }
    // The text of the PDF without the time it was made.
    static QString withoutTime(QString text) {
        return text.remove(QRegularExpression(QStringLiteral("Дата и время составления: \\S+ \\S+")));
    }
    // Each page's text, blanks made one.
    static QStringList pageTexts(const QString& path) {
        QStringList pages = toolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                                .split(u'\f', Qt::SkipEmptyParts);
        for (QString& page : pages)
            page = page.simplified();
        pages.removeAll(QString());
        return pages;
    }

    QTemporaryDir out;
};

} // namespace

// The chlorine example saved from the record window: the report, the record and the zone, on pages that
// say how many there are, in embedded fonts.
TEST_F(ForecastDocumentTest, ChlorinePdfFromTheRecordWindowHoldsTheForecast) {
    chlorineThroughEveryStep();
    ASSERT_TRUE(dialogs.boxes().empty()) << ::testing::PrintToString(dialogs.texts());
    EXPECT_EQ(ui::caption(button(rec(), "PdfButton")), QStringLiteral("Сохранить в PDF…"));
    EXPECT_EQ(ui::caption(button(rec(), "PrintButton")), QStringLiteral("Печать…"));

    const QString path = savePdf(rec(), QStringLiteral("хлор"));
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("Документы PDF (*.pdf)"));
    ASSERT_TRUE(QFileInfo(path + QStringLiteral(".pdf")).isFile());
    const QString pdf = path + QStringLiteral(".pdf");
    const QString text = pdfText(pdf);
    for (const QString& expected :
         {document::title, QStringLiteral("Дата и время составления: "),
          QStringLiteral("разлившееся вещество - Хлор 10 тонн"), QStringLiteral("глубина заражения = 5 км"),
          QStringLiteral("площадь зоны фактического заражения = ") + ui::edit(app->Form1(), "Edit4")->text(),
          QStringLiteral("площадь зоны возможного заражения = ") + ui::edit(app->Form1(), "Edit8")->text(),
          QStringLiteral("Гп ≤ Г: глубина ограничена переносом, Г = Гп = 5 км"),
          QStringLiteral("количество Q0 10 т"), // a row of the table of inputs
          QStringLiteral("Зона заражения в масштабе: Один АХОВ")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(forecast::staleMark));

    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(pdfText(pdf, page, page).contains(QStringLiteral("стр. %1 из %2").arg(page).arg(pages)));
    const QStringList fonts = pdfFonts(pdf).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
}

// Both windows' buttons, saving and printing, give the same document.
TEST_F(ForecastDocumentTest, BothWindowsGiveTheSameDocument) {
    chlorineThroughEveryStep();
    ui::action(app->Form0(), "N5")->trigger(); // the report, with the results window
    ASSERT_TRUE(app->Formrez().isVisible());
    const QString fromRecord = savePdf(rec(), QStringLiteral("rec.pdf"));
    const QString fromResults = savePdf(app->Formrez(), QStringLiteral("rez.pdf"));
    dialogs.answerPrint(out.filePath(QStringLiteral("rec-printed.pdf")));
    click(button(rec(), "PrintButton"));
    dialogs.answerPrint(out.filePath(QStringLiteral("rez-printed.pdf")));
    click(button(app->Formrez(), "PrintButton"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    const QString expected = withoutTime(pdfText(fromRecord));
    EXPECT_TRUE(expected.contains(QStringLiteral("глубина заражения = 5 км")));
    for (const QString& other : {fromResults, out.filePath(QStringLiteral("rec-printed.pdf")),
                                 out.filePath(QStringLiteral("rez-printed.pdf"))}) {
        EXPECT_EQ(withoutTime(pdfText(other)), expected) << other.toStdString();
        EXPECT_EQ(pdfPages(other), pdfPages(fromRecord)) << other.toStdString();
    }
}

// A result computed from inputs changed since is marked so in the document, as the windows show it.
TEST_F(ForecastDocumentTest, StaleResultsAreMarked) {
    chlorineThroughEveryStep();
    type(ui::edit(app->Form2(), "Edit7"), QStringLiteral("2")); // the time the depth and the area read
    ASSERT_TRUE(app->singleRoad().isStale(SingleRoad::Step::Depth));
    const QString text = pdfText(savePdf(rec(), QStringLiteral("stale.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("глубина заражения = 5 км ") + forecast::staleMark))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("площадь зоны фактического заражения = ") +
                              ui::edit(app->Form1(), "Edit4")->text() + QStringLiteral(" км*км ") +
                              forecast::staleMark));
    // The report marks those two results and the two that read the depth (the possible area, the approach
    // time); the record marks its sections of the same steps.
    const QString report = text.left(text.indexOf(QStringLiteral("Ход расчёта")));
    EXPECT_EQ(report.count(forecast::staleMark), 4) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Один АХОВ. Глубина зоны заражения ") + forecast::staleMark));
}

// Hundreds of substances of one facility run over many pages; every row of the record's tables stays whole
// on one page.
TEST_F(ForecastDocumentTest, LongFacilityRoadSpansPagesWithoutSplittingARow) {
    constexpr int entries = 300;
    facility(entries);
    ASSERT_EQ(app->facilityRoad().log().entries.size(), static_cast<std::size_t>(entries));
    const QString pdf = savePdf(rec(), QStringLiteral("facility.pdf"));
    const QStringList pages = pageTexts(pdf);
    ASSERT_EQ(pages.size(), pdfPages(pdf));
    ASSERT_GT(pages.size(), 10);
    // The sum's row: its name, value and unit on the same page.
    const QRegularExpression wholeRow(QStringLiteral("сумма Qэ -?\\d[\\d.]*(?: \\([\\d.e+-]+\\))? т"));
    int rows = 0;
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        rows += static_cast<int>(pages[i].count(wholeRow));
        EXPECT_EQ(pages[i].count(QStringLiteral("сумма Qэ")), pages[i].count(wholeRow));
        EXPECT_TRUE(pages[i].endsWith(QStringLiteral("стр. %1 из %2").arg(i + 1).arg(pages.size())));
    }
    EXPECT_EQ(rows, entries);
}

namespace {

class ZoneExportTest : public ForecastDocumentTest {
protected:
    void place(const QString& latitude, const QString& longitude, const QString& windFrom) {
        type(ui::edit(rec(), "LatitudeEdit"), latitude);
        type(ui::edit(rec(), "LongitudeEdit"), longitude);
        type(ui::edit(rec(), "WindFromEdit"), windFrom);
    }
    QJsonArray exportedFeatures(const QString& name) {
        dialogs.answerSave(out.filePath(name));
        click(button(rec(), "GeoJsonButton"));
        QFile file(out.filePath(name + QStringLiteral(".geojson")));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no GeoJSON written: " << ::testing::PrintToString(dialogs.texts());
            return {};
        }
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
        return doc.object().value(QStringLiteral("features")).toArray();
    }
    static QJsonObject named(const QJsonArray& features, const QString& name) {
        for (const QJsonValue& f : features)
            if (f[QStringLiteral("properties")][QStringLiteral("name")].toString() == name)
                return f.toObject();
        return {};
    }
};

} // namespace

// The road mapped, the object present when its distance is known, and the position as typed.
TEST_F(ZoneExportTest, GeoJsonFromTheWindowMapsTheRightRoadAtTheTypedPosition) {
    const struct {
        const char* what;
        bool single;
        const char* distance;
        bool facility;
        const char* substance;
        bool object;
    } cases[] = {
        {"chlorine with its object", true, "4", false, "Хлор", true},
        {"chlorine without approach", true, "", false, "Хлор", false},
        {"the facility alone", false, "", true, "Хлор", false},
        {"both roads: the single one", true, "4", true, "Хлор", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.reset();
        app = std::make_unique<Application>(dialogs, testFolders());
        app->run(false);
        dialogs.clear();
        if (c.facility)
            facility(2);
        if (c.single)
            chlorineThroughEveryStep(QString::fromUtf8(c.distance));
        ASSERT_TRUE(dialogs.boxes().empty()) << ::testing::PrintToString(dialogs.texts());
        place(QStringLiteral("55.75"), QStringLiteral("37.5"), QStringLiteral("270"));
        const QJsonArray features = exportedFeatures(QString::fromUtf8(c.what));
        EXPECT_EQ(dialogs.lastFilter, QStringLiteral("GeoJSON (*.geojson)"));
        ASSERT_EQ(features.size(), c.object ? 4 : 3);

        const QJsonObject accident = named(features, QStringLiteral("Место аварии"));
        const QJsonArray point =
            accident[QStringLiteral("geometry")][QStringLiteral("coordinates")].toArray();
        ASSERT_EQ(point.size(), 2);
        EXPECT_DOUBLE_EQ(point[0].toDouble(), 37.5);
        EXPECT_DOUBLE_EQ(point[1].toDouble(), 55.75);

        const bool single = c.single;
        const double depth =
            single ? app->singleRoad().depth().depth : app->facilityRoad().log().depth.depth.depth;
        const double actual =
            single ? app->singleRoad().actualAreaValue() : app->facilityRoad().actualAreaValue();
        const double possible =
            single ? app->singleRoad().possibleAreaValue() : app->facilityRoad().possibleAreaValue();
        const QJsonObject actualZone = named(features, QStringLiteral("Зона фактического заражения"));
        const QJsonObject possibleZone = named(features, QStringLiteral("Зона возможного заражения"));
        EXPECT_FLOAT_EQ(actualZone[QStringLiteral("properties")][QStringLiteral("area_km2")].toDouble(),
                        actual);
        EXPECT_FLOAT_EQ(possibleZone[QStringLiteral("properties")][QStringLiteral("area_km2")].toDouble(),
                        possible);
        EXPECT_FLOAT_EQ(possibleZone[QStringLiteral("properties")][QStringLiteral("depth_km")].toDouble(),
                        depth);
        EXPECT_DOUBLE_EQ(
            possibleZone[QStringLiteral("properties")][QStringLiteral("wind_from_deg")].toDouble(), 270);
        EXPECT_TRUE(
            possibleZone[QStringLiteral("properties")][QStringLiteral("substance")].toString().contains(
                QString::fromUtf8(c.substance)));
        EXPECT_EQ(named(features, QStringLiteral("Объект")).isEmpty(), !c.object);
    }
}

TEST_F(ZoneExportTest, KmlFromTheWindowIsWellFormed) {
    chlorineThroughEveryStep();
    place(QStringLiteral("55.75"), QStringLiteral("37.5"), QStringLiteral("90"));
    dialogs.answerSave(out.filePath(QStringLiteral("зоны")));
    click(button(rec(), "KmlButton"));
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("KML (*.kml)"));
    QFile file(out.filePath(QStringLiteral("зоны.kml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int placemarks = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("Placemark"))
            ++placemarks;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(placemarks, 4);
}

// A position or direction that is not a number in its range, or nothing to map: the message, no dialog, no
// file.
TEST_F(ZoneExportTest, BadPositionsAndNoDepthAreRefusedAndWriteNothing) {
    const struct {
        const char* latitude;
        const char* longitude;
        const char* windFrom;
        char separator;
        bool computed;
        QString message;
    } cases[] = {
        {"", "37.5", "270", '.', true, expected::mapLatitude},
        {"север", "37.5", "270", '.', true, expected::mapLatitude},
        {"90.5", "37.5", "270", '.', true, expected::mapLatitude},
        {"55.75", "-180.01", "270", '.', true, expected::mapLongitude},
        {"55.75", "37.5", "360.5", '.', true, expected::mapDirection},
        {"55.75", "37.5", "-1", '.', true, expected::mapDirection},
        {"55.75", "37.5", "nan", '.', true, expected::mapDirection},
        {"55,7,5", "37.5", "270", ',', true, expected::mapLatitude},
        {"55.75", "37..5", "270", ',', true, expected::mapLongitude},
        {"55.75", "37.5", "270", '.', false, expected::mapNoDepth},
    };
    chlorineThroughEveryStep();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " " + c.longitude + " " + c.windFrom);
        if (!c.computed && app->singleRoad().log().depth.run) {
            app.reset();
            app = std::make_unique<Application>(dialogs, testFolders());
            app->run(false);
        }
        text::setDecimalSeparator(QChar::fromLatin1(c.separator));
        dialogs.clear();
        place(QString::fromUtf8(c.latitude), QString::fromUtf8(c.longitude), QString::fromUtf8(c.windFrom));
        for (const char* format : {"GeoJsonButton", "KmlButton"}) {
            dialogs.answerSave(out.filePath(QStringLiteral("зоны")));
            click(button(rec(), format));
        }
        EXPECT_EQ(dialogs.errors(), QStringList({c.message, c.message}));
        EXPECT_EQ(dialogs.boxes().size(), 2u);
        EXPECT_TRUE(QDir(out.path()).isEmpty());
    }
    text::setDecimalSeparator(u'.');
}

// The position reaches the file with the digits typed, "." and "," alike, the wind direction too; the
// time made carries its UTC offset.
TEST_F(ZoneExportTest, TypedDigitsReachTheFileWithEitherSeparator) {
    chlorineThroughEveryStep();
    for (QChar separator : {u'.', u','}) {
        SCOPED_TRACE(separator.toLatin1());
        text::setDecimalSeparator(separator);
        place(QStringLiteral("55,75"), QStringLiteral("37.62"), QStringLiteral("359,9"));
        const QString name = separator == u'.' ? QStringLiteral("точка") : QStringLiteral("запятая");
        const QJsonArray features = exportedFeatures(name);
        const QJsonObject accident = named(features, QStringLiteral("Место аварии"));
        EXPECT_EQ(accident[QStringLiteral("geometry")][QStringLiteral("coordinates")].toArray(),
                  (QJsonArray{37.62, 55.75}));
        const QJsonObject possible = named(features, QStringLiteral("Зона возможного заражения"));
        EXPECT_EQ(possible[QStringLiteral("properties")][QStringLiteral("wind_from_deg")].toDouble(), 359.9);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("T\\d\\d:\\d\\d:\\d\\d([+-]\\d\\d:\\d\\d|Z)$"))
                        .match(possible[QStringLiteral("properties")][QStringLiteral("made")].toString())
                        .hasMatch());
        QFile file(out.filePath(name + QStringLiteral(".geojson")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("[37.62,55.75]"));
    }
    EXPECT_TRUE(dialogs.errors().isEmpty()) << ::testing::PrintToString(dialogs.texts());
    text::setDecimalSeparator(u'.');
}

// A depth computed as zero is said so, not asked for again, and nothing is written.
TEST_F(ZoneExportTest, ZeroDepthSaysThereIsNoZone) {
    click(ui::button(app->Form0(), "Button1"));
    click(ui::button(app->Form1(), "Button2"));
    ui::listBox(app->Form2(), "ListBox1")->choose(chlorine);
    for (auto [field, text] :
         {std::pair{"Edit1", "0"}, {"Edit2", "1"}, {"Edit4", "20"}, {"Edit6", "0.05"}, {"Edit7", "1"}})
        type(ui::edit(app->Form2(), field), QString::fromLatin1(text));
    ui::comboBox(app->Form2(), "ComboBox1")->choose(1);
    ui::comboBox(app->Form2(), "ComboBox2")->choose(1);
    click(ui::button(app->Form2(), "Button1"));
    click(ui::button(app->Form2(), "Button2"));
    click(ui::button(app->Form1(), "Button4"));
    ASSERT_TRUE(app->singleRoad().log().depth.run);
    ASSERT_EQ(app->singleRoad().depth().depth, 0.0f);
    dialogs.clear();
    place(QStringLiteral("55.75"), QStringLiteral("37.5"), QStringLiteral("270"));
    dialogs.answerSave(out.filePath(QStringLiteral("зоны")));
    click(button(rec(), "GeoJsonButton"));
    EXPECT_EQ(dialogs.errors(), QStringList{expected::mapZeroDepth});
    EXPECT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// A file that cannot be written says why in the error box and leaves nothing behind.
TEST_F(ZoneExportTest, UnwritableFileSaysWhyAndLeavesNothing) {
    chlorineThroughEveryStep();
    place(QStringLiteral("55.75"), QStringLiteral("37.5"), QStringLiteral("270"));
    const QString path = out.filePath(QStringLiteral("нет/зоны.geojson"));
    dialogs.answerSave(path);
    click(button(rec(), "GeoJsonButton"));
    ASSERT_EQ(dialogs.escapedErrors().size(), 1);
    EXPECT_TRUE(
        dialogs.escapedErrors()[0].startsWith(QStringLiteral("Не удаётся записать файл «%1»: ").arg(path)))
        << dialogs.escapedErrors()[0].toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}
