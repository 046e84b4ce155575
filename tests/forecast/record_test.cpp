// Tests of the calculation record window and of the zone drawn to scale.
#include "app/rec.h"
#include "app/pr.h"
#include "app/rez.h"
#include "app/zonedrawing_widget.h"
#include "calc/losses.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "forecast/record.h"
#include "forecast/zonedrawing.h"
#include "forecast/zonemap.h"
#include "roads/FacilityRoad.h"
#include "shared/graf.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"
#include "text/NumberText.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPlainTextEdit>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int chlorine = 30;
constexpr int night = 1;
constexpr int clear = 1;
constexpr int inTheOpen = 0;

} // namespace

class RecordTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }

    TForm1& hub() { return app->Form1(); }
    TForm2& quantities() { return app->Form2(); }
    // The record as shown once the event loop has had its turn, in which the window rebuilds.
    QString recordText() {
        QCoreApplication::processEvents();
        return ui::find<QPlainTextEdit>(app->Formrec(), "Record")->toPlainText();
    }

    // The equivalent-quantity window filled in and calculated, as the operator does it from the hub.
    void equivalent(const char* amount, const char* wind, const char* temperature, const char* layer,
                    const char* hours) {
        if (!hub().isVisible())
            click(ui::button(app->Form0(), "Button1"));
        click(ui::button(hub(), "Button2"));
        ui::listBox(quantities(), "ListBox1")->choose(chlorine);
        type(ui::edit(quantities(), "Edit1"), QString::fromUtf8(amount));
        type(ui::edit(quantities(), "Edit2"), QString::fromUtf8(wind));
        type(ui::edit(quantities(), "Edit4"), QString::fromUtf8(temperature));
        type(ui::edit(quantities(), "Edit6"), QString::fromUtf8(layer));
        type(ui::edit(quantities(), "Edit7"), QString::fromUtf8(hours));
        ui::comboBox(quantities(), "ComboBox1")->choose(night);
        ui::comboBox(quantities(), "ComboBox2")->choose(clear);
        click(ui::button(quantities(), "Button1"));
        click(ui::button(quantities(), "Button2"));
    }
};

// The chlorine example through every step, with the record window open from the start: each value a
// field shows is in the record, rounded, with the field's own digits beside it.
TEST_F(RecordTest, ChlorineExampleFromInputsToEveryResult) {
    ui::action(app->Form0(), "N12")->trigger();
    ASSERT_TRUE(app->Formrec().isVisible());
    EXPECT_EQ(app->Formrec().windowTitle(), QStringLiteral("Ход расчёта"));
    EXPECT_TRUE(recordText().contains(QStringLiteral("не рассчитывалось")));

    equivalent("10", "1", "20", "0.05", "1");
    click(ui::button(hub(), "Button4")); // depth
    click(ui::button(hub(), "Button6")); // actual area
    click(ui::button(hub(), "Button5")); // possible area
    click(ui::button(app->Form31(), "Button1"));
    click(ui::button(hub(), "Button7")); // approach
    type(ui::edit(app->Forma(), "Edit2"), QStringLiteral("4"));
    click(ui::button(app->Forma(), "Button1"));
    click(ui::button(hub(), "Button3")); // duration
    click(ui::button(hub(), "Button8")); // losses
    ui::listBox(app->Fo(), "ListBox1")->choose(inTheOpen);
    type(ui::edit(app->Fo(), "Edit1"), QStringLiteral("12.3"));
    click(ui::button(app->Fo(), "Button1"));
    EXPECT_TRUE(dialogs.boxes().empty()) << ::testing::PrintToString(dialogs.texts());

    const QString text = recordText();
    for (const char* expected : {"    вещество              = Хлор\n",
                                 "    количество Q0         = 10 т\n",
                                 "    скорость ветра v      = 1 м/с\n",
                                 "    температура воздуха t = 20 °C\n",
                                 "    толщина слоя h        = 0.05 м\n",
                                 "    время после аварии N  = 1 ч\n",
                                 "    время суток           = ночь\n",
                                 "    облачность            = ясно\n",
                                 "    снежный покров        = нет\n",
                                 "ночь, ясно, без снега, v < 2 м/с → Инверсия",
                                 "K1 = 0.18, K2 = 0.053 т/(м²·ч), K3 = 1, d = 1.558 т/м³",
                                 "K4 = 1 (ветер 1 м/с)",
                                 "K5 = 1 (Инверсия)",
                                 "узел +20 °C, K7 = 1",
                                 "Qэ1 = K1·K3·K5·K7·Q0 = 0.18·1·1·1·10 = 1.8 т (1.80000007152557)",
                                 "Время испарения T = h·d/(K2·K4·K7) = 0.05·1.558/(0.053·1·1) = 1.47 ч",
                                 "K6 = min(N, T)^0.8 = min(1; 1.47)^0.8 = 1",
                                 "= 5.58 т (5.57894706726074)",
                                 "столбец таблицы глубин 1 м/с",
                                 "Г1 по Qэ1 = 1.8 т: между строками 1 т (4.75 км) и 3 т (9.18 км): Г1 = 4.75 "
                                 "+ (9.18 − 4.75)·(1.8 − 1)/(3 "
                                 "− 1) = 6.52 км (6.52200031280518)",
                                 "Г2 по Qэ2 = 5.578947 т: между строками 5 т (12.53 км) и 10 т (19.2 км)",
                                 "= 13.3 км (13.3023157119751)",
                                 "Г = Г2 + 0.5·Г1 = 13.3 + 0.5·6.52 = 16.6 км",
                                 "v = 5 км/ч (Инверсия, столбец 1 м/с)",
                                 "Гп = N·v = 1·5 = 5 км",
                                 "Гп ≤ Г: глубина ограничена переносом, Г = Гп = 5 км",
                                 "Угол сектора φ = 180° (ветер 0.5 < v ≤ 1 м/с",
                                 "= 0.00872·5²·180 = 39.2 км² (39.2400016784668)",
                                 "K8 = 0.081 (Инверсия)",
                                 "Sф = K8·Г²·N^0.2 = 0.081·5²·1 = 2.03 км² (2.02500009536743)",
                                 "t = R/v = 4/5 = 0.8 ч (0.800000011920929) → 0 ч 48 мин",
                                 "по таблице испарения K2 = 0.052, d = 1.558 т/м³",
                                 "= 1.5 ч (1.49807691574097) → 1 ч 29.9 мин (29.884614944458)",
                                 "    люди                           = в открытой местности\n",
                                 "    обеспеченность противогазами p = 12.3 %\n",
                                 "Таблица потерь: обеспеченность 12.3 % — в диапазоне от 0 до 20 %, на "
                                 "открытой местности: 75 + (20 − p)\n",
                                 "Потери L = 82.7 % (82.6999969482422)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("не рассчитывалось"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Примечание"))); // at 20 °C both tables give K7 = 1
    EXPECT_FALSE(text.contains(QStringLiteral("Объект с несколькими АХОВ")));

    // Every field's full digits are in the record.
    for (const QString& field : {ui::edit(hub(), "Edit1")->text(), ui::edit(hub(), "Edit2")->text(),
                                 ui::edit(hub(), "Edit3")->text(), ui::edit(hub(), "Edit12")->text(),
                                 ui::edit(hub(), "Edit13")->text(), ui::edit(hub(), "Edit4")->text(),
                                 ui::edit(hub(), "Edit8")->text(), ui::edit(hub(), "Edit10")->text(),
                                 ui::edit(hub(), "Edit11")->text()})
        EXPECT_TRUE(text.contains(field)) << field.toStdString();
}

TEST_F(RecordTest, StepsNotRunSayNotComputedAndTheResultsWindowOpensTheRecord) {
    equivalent("10", "1", "20", "0.05", "1");
    click(ui::button(app->Form0(), "Button1"));
    ui::action(app->Form0(), "N5")->trigger();
    click(ui::button(app->Formrez(), "RecordButton"));
    ASSERT_TRUE(app->Formrec().isVisible());
    const QString text = recordText();
    const int depth = text.indexOf(QStringLiteral("Один АХОВ. Глубина зоны заражения"));
    ASSERT_GE(depth, 0);
    EXPECT_EQ(text.mid(depth).section(u'\n', 1, 1).trimmed(), QStringLiteral("не рассчитывалось"));
    EXPECT_TRUE(text.contains(QStringLiteral("= 1.8 т (1.80000007152557)")));
}

// Chlorine at 0 °C: the catalogue's K7 is 0.6, the duration table's 1; Qe2 with 1 is the 20 °C value.
TEST_F(RecordTest, NotesTheDurationTablesTemperatureCoefficient) {
    ui::action(app->Form0(), "N12")->trigger();
    equivalent("10", "1", "0", "0.05", "1");
    const QString text = recordText();
    EXPECT_TRUE(text.contains(QStringLiteral("узел 0 °C, K7 = 0.6"))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Примечание: таблица продолжительности поражающего действия даёт при "
                                     "t = 0 °C K7 = 1, а эквивалентное количество считается с K7 = 0.6; с "
                                     "K7 = 1 было бы Qэ2 = 5.58 т (5.57894706726074)")))
        << text.toStdString();
    // Information only: the field keeps the value with 0.6.
    EXPECT_EQ(ui::edit(hub(), "Edit2")->text(), QStringLiteral("3.34736847877502"));
}

// Past the depth table: a quantity above the last row and a wind beyond the last column, in words.
TEST_F(RecordTest, BeyondTheTablesAndTheTransferLimit) {
    struct Case {
        const char* wind;
        const char* hours;
        std::vector<const char*> expected;
        bool refused;
    };
    const Case cases[] = {
        {"1",
         "1",
         {"Г2 по Qэ2 = 2789.474 т: за пределами таблицы (последняя строка 1000 т): Г2 не меньше 363 км",
          "Гп ≤ Г: глубина ограничена переносом, Г = Гп = 5 км"},
         false},
        {"20",
         "1",
         {"столбец таблицы глубин 15 м/с (целая часть скорости); за пределами таблицы (последний столбец 15 "
          "м/с)",
          "v = 88 км/ч (Изотермия, столбец 15 м/с)"},
         true},
        {"1",
         "200",
         {"отказано: Эквивалентное количество вещества больше 1000 т: глубина зоны заражения вне таблицы!",
          "Гп больше Г, а Г за пределами таблицы известна лишь снизу"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wind) + " m/s, " + c.hours + " h");
        equivalent("5000", c.wind, "20", "0.05", c.hours);
        click(ui::button(hub(), "Button4"));
        EXPECT_EQ(dialogs.boxes().size(), c.refused ? 1u : 0u);
        dialogs.clear();
        const QString text =
            record::toText(record::calculationRecord(app->singleRoad(), app->facilityRoad()));
        for (const char* expected : c.expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        const std::vector<record::ZonePicture> pictures =
            record::zonePictures(app->singleRoad(), app->facilityRoad());
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].why.isEmpty(), !c.refused) << pictures[0].why.toStdString();
    }
}

TEST(RecordNumbers, RoundedToThreeSignificantDigitsWithTheFullValueWhereTheyDiffer) {
    text::setDecimalSeparator(u',');
    EXPECT_EQ(record::value(5.57894706726074L, QStringLiteral("т")),
              QStringLiteral("5,58 т (5,57894706726074)"));
    EXPECT_EQ(record::value(5, QStringLiteral("км")), QStringLiteral("5 км"));
    EXPECT_EQ(record::rounded(12345.678L), QStringLiteral("12300"));
    EXPECT_EQ(record::rounded(0.000123456L), QStringLiteral("0,000123"));
    EXPECT_EQ(record::rounded(9.996L), QStringLiteral("10"));
    EXPECT_EQ(record::rounded(-0.0001L), QStringLiteral("-0,0001"));
    EXPECT_EQ(record::rounded(std::nanl("")), QStringLiteral("—"));
    text::setDecimalSeparator(u'.');
}

// --- The drawing.

namespace {

bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 200;
}

} // namespace

TEST(ZoneDrawing, SectorArcAndEllipseTipFallAtTheDepthToScale) {
    struct Case {
        double depth, angle, area;
    };
    for (const Case& c : {Case{10, 90, 12}, Case{3, 180, 1.5}}) {
        SCOPED_TRACE(c.angle);
        record::ZonePicture p;
        p.depth = c.depth;
        p.sectorAngle = c.angle;
        p.actualArea = c.area;
        QImage image(400, 300, QImage::Format_RGB32);
        const QRectF rect(0, 0, 400, 300);
        QPainter painter(&image);
        zonedrawing::paintZone(painter, rect, p);
        painter.end();

        // The zone fills the free area (400 − 24 by 300 − 30 − 52 px) in its limiting direction.
        const double half = c.angle / 2 * M_PI / 180;
        const double width = c.depth * (c.angle >= 180 ? 1 : 1);
        const double height = 2 * c.depth * (c.angle >= 180 ? 1 : std::sin(half));
        const double scale = std::min(376 / width, 218 / height);
        const zonedrawing::Layout layout = zonedrawing::layOut(rect, p);
        EXPECT_NEAR(layout.pixelsPerKm, scale, 1e-9);

        // Along the axis the last dark pixel is the sector's arc and the ellipse's tip, at Г to scale.
        const int y = static_cast<int>(std::lround(layout.accident.y()));
        const double tip = layout.accident.x() + c.depth * scale;
        int last = 0;
        for (int x = 0; x < 400; ++x)
            if (dark(image, x, y))
                last = x;
        EXPECT_NEAR(last, tip, 1.5);
        // Just inside the tip lies the grey of the actual zone, just outside white.
        EXPECT_TRUE(dark(image, static_cast<int>(tip) - 3, y));
        EXPECT_FALSE(dark(image, static_cast<int>(tip) + 3, y));
        // The arc's end at the sector's edge.
        const double ex = layout.accident.x() + c.depth * scale * std::cos(half);
        const double ey = layout.accident.y() - c.depth * scale * std::sin(half);
        bool found = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                found = found || dark(image, static_cast<int>(std::lround(ex)) + dx,
                                      std::clamp(static_cast<int>(std::lround(ey)) + dy, 0, 299));
        EXPECT_TRUE(found);
        // The scale bar's length is round.
        const double bar = zonedrawing::roundLength(400.0 / 3 / scale);
        const double mantissa = bar / std::pow(10.0, std::floor(std::log10(bar)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                    std::abs(mantissa - 5) < 1e-9);
    }
}

TEST(ZoneDrawing, NoZoneIsDrawnWithoutADepthAndTheDrawingSaysWhy) {
    record::ZonePicture p;
    p.why = QStringLiteral("Глубина зоны равна нулю: зоны заражения нет");
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    zonedrawing::paintZone(painter, QRectF(0, 0, 400, 300), p);
    painter.end();
    // Only the text: no run of the actual zone's grey, no scale bar's black line.
    const QRgb grey = qRgb(140, 140, 140);
    int longestGrey = 0, longestBlack = 0;
    for (int y = 0; y < 300; ++y) {
        int greyRun = 0, blackRun = 0;
        for (int x = 0; x < 400; ++x) {
            greyRun = image.pixel(x, y) == grey ? greyRun + 1 : 0;
            blackRun = qGray(image.pixel(x, y)) < 40 ? blackRun + 1 : 0;
            longestGrey = std::max(longestGrey, greyRun);
            longestBlack = std::max(longestBlack, blackRun);
        }
    }
    EXPECT_LT(longestGrey, 5);
    EXPECT_LT(longestBlack, 20);
}

namespace {

const QRgb actualGrey = qRgb(140, 140, 140);

record::ZonePicture chlorinePicture(double angle, double area, std::optional<double> object = std::nullopt) {
    record::ZonePicture p;
    p.title = QStringLiteral("Один АХОВ");
    p.depth = 10;
    p.sectorAngle = angle;
    p.actualArea = area;
    p.objectDistance = object;
    p.objectTime = QStringLiteral("0 ч 48 мин");
    return p;
}

QImage painted(const record::ZonePicture& p, const zonedrawing::Frame& frame = {}, QSize size = {440, 420}) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    zonedrawing::paintZone(painter, QRectF(QPointF(0, 0), size), p, frame);
    return image;
}

} // namespace

// With a wind direction north is up: the zone lies where the wind blows, nothing on the other side, and
// the north arrow stands right of the zone; without one the wind blows to the right and no north is drawn.
TEST(ZoneDrawing, TurnedToTheWindWithNorthUp) {
    const struct {
        std::optional<double> windFrom;
        double dx, dy; // the downwind direction on the screen
    } cases[] = {{0, 0, 1},           {90, -1, 0}, {180, 0, -1}, {270, 1, 0}, {45, -M_SQRT1_2, M_SQRT1_2},
                 {std::nullopt, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windFrom.value_or(-1));
        record::ZonePicture p = chlorinePicture(90, 12);
        p.windFrom = c.windFrom;
        const QImage image = painted(p);
        const zonedrawing::Layout layout = zonedrawing::layOut(QRectF(0, 0, 440, 420), p);
        const auto pixel = [&](double km) {
            const QPointF q = layout.accident + QPointF(c.dx, c.dy) * km * layout.pixelsPerKm;
            return image.pixel(static_cast<int>(std::lround(q.x())), static_cast<int>(std::lround(q.y())));
        };
        EXPECT_EQ(pixel(5), actualGrey);
        EXPECT_EQ(pixel(-0.4), qRgb(255, 255, 255));
        // The north arrow's shaft, right of the zone.
        int dark = 0;
        for (int x = 440 - 12 - 24; x < 440 - 12; ++x)
            for (int y = 30; y < 90; ++y)
                dark += qGray(image.pixel(x, y)) < 100;
        EXPECT_EQ(dark > 20, c.windFrom.has_value()) << dark;
    }
}

// The ellipse is cut to the sector: no pixel of its grey outside the sector, whichever way it is turned.
TEST(ZoneDrawing, ActualZoneStaysWithinTheSector) {
    for (std::optional<double> windFrom : {std::optional<double>(), std::optional<double>(30.0)}) {
        record::ZonePicture p = chlorinePicture(45, 9);
        p.windFrom = windFrom;
        const QImage image = painted(p);
        const zonedrawing::Layout layout = zonedrawing::layOut(QRectF(0, 0, 440, 420), p);
        zonemap::Forecast f;
        f.windFrom = windFrom.value_or(270);
        f.depth = 10;
        f.sectorAngle = 45;
        QPolygonF sector;
        for (const auto& q : zonemap::planeZones(f).possible)
            sector << layout.accident + QPointF(q.east, -q.north) * layout.pixelsPerKm;
        // The sector with its outline; the key's swatch below the zone left out.
        QPainterPath path;
        path.addPolygon(sector);
        QPainterPathStroker outline;
        outline.setWidth(3);
        path = path.united(outline.createStroke(path));
        int grey = 0, outside = 0;
        for (int y = 0; y < image.height() - 12 - 40 - 36; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == actualGrey) {
                    ++grey;
                    outside += !path.contains(QPointF(x + 0.5, y + 0.5));
                }
        EXPECT_GT(grey, 500);
        EXPECT_EQ(outside, 0);
    }
}

// An object beyond the zone is drawn where it stands, the drawing scaled to hold it.
TEST(ZoneDrawing, AnObjectBeyondTheZoneIsDrawn) {
    record::ZonePicture p = chlorinePicture(90, 12, 15);
    p.windFrom = 200;
    const QImage image = painted(p);
    const zonedrawing::Layout layout = zonedrawing::layOut(QRectF(0, 0, 440, 420), p);
    const double b = 20 * M_PI / 180; // the wind blows towards 20° east of north
    const QPointF o = layout.accident + QPointF(std::sin(b), -std::cos(b)) * 15 * layout.pixelsPerKm;
    ASSERT_TRUE(QRectF(0, 0, 440, 420).contains(o));
    EXPECT_EQ(image.pixel(o.toPoint()), qRgb(255, 255, 255));
    EXPECT_LT(qGray(image.pixel((o + QPointF(4, 0)).toPoint())), 100);
    EXPECT_LT(qGray(image.pixel((o + QPointF(-4, 0)).toPoint())), 100);
}

// Typing the direction turns the record window's drawing; a direction that does not read leaves it as
// before, and the typed position places a map.
TEST_F(RecordTest, TheTypedDirectionTurnsTheDrawing) {
    ui::action(app->Form0(), "N12")->trigger();
    equivalent("10", "1", "20", "0.05", "1");
    click(ui::button(hub(), "Button4"));
    QCoreApplication::processEvents();
    const auto* drawing = ui::find<zonedrawing::ZoneDrawing>(app->Formrec(), "ZoneDrawing");
    ASSERT_EQ(drawing->pictures().size(), 1u);
    EXPECT_FALSE(drawing->pictures()[0].windFrom);
    type(ui::edit(app->Formrec(), "WindFromEdit"), QStringLiteral("135,5"));
    EXPECT_EQ(app->Formrec().windFrom(), std::optional<double>(135.5));
    EXPECT_EQ(drawing->pictures()[0].windFrom, std::optional<double>(135.5));
    EXPECT_FALSE(drawing->frame().accident);
    type(ui::edit(app->Formrec(), "LatitudeEdit"), QStringLiteral("55.75"));
    type(ui::edit(app->Formrec(), "LongitudeEdit"), QStringLiteral("37.62"));
    ASSERT_TRUE(drawing->frame().accident);
    EXPECT_EQ(drawing->frame().accident->latitude, 55.75);
    EXPECT_EQ(drawing->frame().accident->longitude, 37.62);
    for (const char* text : {"", "СЗ", "361"}) {
        type(ui::edit(app->Formrec(), "WindFromEdit"), QString::fromUtf8(text));
        EXPECT_FALSE(app->Formrec().windFrom()) << text;
    }
}

TEST_F(RecordTest, ARefusedDepthDrawsNoZoneAndSaysWhy) {
    ui::action(app->Form0(), "N12")->trigger();
    equivalent("5000", "1", "20", "0.05", "200");
    click(ui::button(hub(), "Button4"));
    QCoreApplication::processEvents();
    const auto* drawing = ui::find<zonedrawing::ZoneDrawing>(app->Formrec(), "ZoneDrawing");
    ASSERT_EQ(drawing->pictures().size(), 1u);
    EXPECT_EQ(
        drawing->pictures()[0].why,
        QStringLiteral("Глубина не рассчитана: Эквивалентное количество вещества больше 1000 т: глубина зоны "
                       "заражения вне таблицы!"));
}

// The band of the losses table the record names, at the bands' edges: each limit in the band below it.
TEST(RecordLosses, TheBandOfTheProvisionAtTheBandsEdges) {
    const struct {
        calc::PeoplePlacement placement;
        float provision;
        const char* text;
    } cases[] = {
        {calc::PeoplePlacement::Open, 0,
         "обеспеченность 0 % — в диапазоне p = 0, на открытой местности: 100"},
        {calc::PeoplePlacement::Open, 20,
         "обеспеченность 20 % — в диапазоне от 0 до 20 %, на открытой местности: 75 + (20 − p)"},
        {calc::PeoplePlacement::Sheltered, 20.5f,
         "обеспеченность 20.5 % — в диапазоне от 20 до 30 %, в простейших укрытиях, зданиях: 35"},
        {calc::PeoplePlacement::Open, 50,
         "обеспеченность 50 % — в диапазоне от 40 до 50 %, на открытой местности: 50"},
        {calc::PeoplePlacement::Open, 100,
         "обеспеченность 100 % — в диапазоне от 90 до 100 %, на открытой местности: 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record::lossBandText(c.placement, c.provision), QString::fromUtf8(c.text)) << c.provision;
}

// A result the hub marks as stale is marked in the record as well, until it is calculated anew.
TEST_F(RecordTest, AStaleResultIsMarkedInTheRecord) {
    ui::action(app->Form0(), "N12")->trigger();
    equivalent("10", "1", "20", "0.05", "1");
    click(ui::button(hub(), "Button4"));
    const QString depth = QStringLiteral("Один АХОВ. Глубина зоны заражения");
    const QString mark = QStringLiteral(" (исходные данные изменены после расчёта)");
    EXPECT_TRUE(recordText().contains(depth + u'\n')) << recordText().toStdString();
    EXPECT_FALSE(recordText().contains(mark));

    click(ui::button(hub(), "Button2"));
    type(ui::edit(quantities(), "Edit2"), QStringLiteral("3"));
    EXPECT_TRUE(recordText().contains(depth + mark + u'\n')) << recordText().toStdString();
    EXPECT_TRUE(
        recordText().contains(QStringLiteral("Один АХОВ. Эквивалентные количества Qэ1 и Qэ2") + mark));

    click(ui::button(quantities(), "Button1"));
    click(ui::button(quantities(), "Button2"));
    click(ui::button(hub(), "Button4"));
    EXPECT_FALSE(recordText().contains(mark)) << recordText().toStdString();

    // The losses read the losses window; the main window's clearing of them leaves nothing stale.
    const QString losses = QStringLiteral("Один АХОВ. Потери людей");
    TFo& fo = app->Fo();
    fo.Show();
    ui::listBox(fo, "ListBox1")->choose(inTheOpen);
    type(ui::edit(fo, "Edit1"), QStringLiteral("50"));
    click(ui::button(fo, "Button1"));
    EXPECT_TRUE(recordText().contains(losses + u'\n'));
    fo.Show();
    type(ui::edit(fo, "Edit1"), QStringLiteral("60"));
    EXPECT_TRUE(recordText().contains(losses + mark + u'\n')) << recordText().toStdString();
    click(ui::button(fo, "Button1"));
    EXPECT_FALSE(recordText().contains(mark));
    fo.Show();
    ui::listBox(fo, "ListBox1")->choose(1);
    EXPECT_TRUE(recordText().contains(losses + mark + u'\n'));
    click(ui::button(app->Form0(), "Button1"));
    EXPECT_FALSE(recordText().contains(mark)) << recordText().toStdString();
    EXPECT_TRUE(dialogs.boxes().empty());
}

// However many signals the roads send in one turn of the event loop, the shown record is built once.
TEST_F(RecordTest, ManyRoadSignalsInOneTurnRebuildTheRecordOnce) {
    ui::action(app->Form0(), "N12")->trigger();
    auto* shown = ui::find<QPlainTextEdit>(app->Formrec(), "Record");
    int changes = 0;
    QObject::connect(shown, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
    app->Formrec().refresh();
    const int perRebuild = changes;
    ASSERT_GT(perRebuild, 0);

    FacilityRoad& road = app->facilityRoad();
    const FacilityRoad::WeatherTexts weather{QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"),
                                             0};
    for (int i = 0; i < 50; ++i)
        road.enter(
            weather, chlorine, QStringLiteral("10"), QStringLiteral("0.05"), [](const QString&) {}, [] {});
    changes = 0;
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, perRebuild);
    EXPECT_TRUE(recordText().contains(QStringLiteral("50. Хлор: Q = 10 т"))) << recordText().toStdString();
    changes = 0;
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);
}

// The record followed through the roads' steps is the record made afresh, row for row, and its changes
// turn the text shown before into the text of the record now: entries added, one refused (a line before
// the entries comes and goes), the depth made and gone stale, an entry taken back and another entered
// before the window catches up, the single road's
// sections put before the facility's, and a facility made anew.
TEST_F(RecordTest, AFollowedRecordIsTheRecordMadeAfresh) {
    ui::action(app->Form0(), "N12")->trigger();
    auto* shown = ui::find<QPlainTextEdit>(app->Formrec(), "Record");
    FacilityRoad& road = app->facilityRoad();
    const FacilityRoad::WeatherTexts weather{QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"),
                                             0};
    const auto enter = [&](const char* amount) {
        road.enter(
            weather, chlorine, QString::fromLatin1(amount), QStringLiteral("0.05"), [](const QString&) {},
            [] {});
    };
    record::FollowedRecord followed;
    QStringList text;
    const auto check = [&](const char* step) {
        for (const record::FollowedRecord::Change& change : followed.update(app->singleRoad(), road)) {
            ASSERT_LE(change.first + change.removed, text.size()) << step;
            text.erase(text.begin() + change.first, text.begin() + change.first + change.removed);
            for (qsizetype i = 0; i < change.added.size(); ++i)
                text.insert(change.first + i, change.added[i]);
        }
        const record::Record afresh = record::calculationRecord(app->singleRoad(), road);
        ASSERT_EQ(followed.record().size(), afresh.size()) << step;
        for (std::size_t i = 0; i < afresh.size(); ++i)
            EXPECT_TRUE(followed.record()[i] == afresh[i]) << step << ", section " << i;
        EXPECT_EQ(text.join(u'\n'), record::toText(afresh)) << step;
        EXPECT_EQ(followed.lineCount(), text.size()) << step;
        EXPECT_EQ(recordText(), record::toText(afresh)) << step;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"nothing computed", [] {}},
        {"three entries", [&] { enter("10"), enter("2"), enter("0.5"); }},
        {"a refused entry", [&] { enter("-1"); }},
        {"two more entries", [&] { enter("3"), enter("4"); }},
        {"the facility's weather", [&] { road.calculateWeather(weather, [](const QString&) {}); }},
        {"the weather typed anew", [&] { type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("2")); }},
        {"the second entry taken back, another entered in the same turn",
         [&] {
             road.remove(1, weather, [](const QString&) {});
             enter("5");
         }},
        {"the single road", [&] { equivalent("10", "1", "20", "0.05", "1"); }},
        {"an entry after it", [&] { enter("7"); }},
        {"a facility made anew", [&] { road.restore(FacilityRoad::State{}); }},
        {"its first entry", [&] { enter("1"); }},
    };
    for (const auto& [step, run] : steps) {
        run();
        check(step);
    }
    EXPECT_TRUE(shown->isVisible());
}
