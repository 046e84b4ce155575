// The windows on a machine that lacks the library that cuts the zones: the zone drawn as missing, told
// once, and the program running on.
#include "app/Forecast.h"
#include "app/pr.h"
#include "app/rec.h"
#include "app/zonedrawing_widget.h"
#include "calc/geo.h"
#include "forecast/zonedrawing.h"
#include "single/Kol_har.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

namespace {

// Named before any zone of this process is cut: the library is loaded once, when the first one is.
const bool libraryNamed = (geo::setGeometryLibraryFile("libzarn-no-such-geos.so.0"), true);

QString problem() {
    const std::optional<std::string> why = geo::geometryLibraryProblem();
    return why ? QString::fromStdString(*why) : QString();
}

void paintAgain(QWidget* widget) {
    for (int paint = 0; paint < 3; ++paint) {
        widget->repaint();
        QApplication::processEvents();
    }
}

class MissingGeometryLibraryTest : public AppFixture {};

// A zone with an actual area needs the cut; a sector alone does not, and is drawn.
TEST_F(MissingGeometryLibraryTest, ADrawingThatNeedsTheCutSaysWhyInItsPlace) {
    ASSERT_TRUE(libraryNamed);
    ASSERT_TRUE(problem().startsWith(
        QStringLiteral("не удаётся загрузить библиотеку GEOS (libzarn-no-such-geos.so.0): ")))
        << problem().toStdString();
    const struct {
        std::optional<double> actualArea;
        bool missing;
    } cases[] = {{2.5, true}, {std::nullopt, false}};
    for (const auto& c : cases) {
        record::ZonePicture p;
        p.title = QStringLiteral("Один АХОВ");
        p.depth = 10;
        p.sectorAngle = 90;
        p.actualArea = c.actualArea;
        QImage image(400, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        const std::optional<QString> missing = zonedrawing::paintZone(painter, QRectF(0, 0, 400, 300), p);
        painter.end();
        EXPECT_EQ(missing, c.missing ? std::optional<QString>(problem()) : std::nullopt) << c.missing;
    }
}

TEST_F(MissingGeometryLibraryTest, TheWindowsTellItOnceAndTheProgramRunsOn) {
    ASSERT_TRUE(libraryNamed);
    app->run(false);
    // The forecast window computes as the operator types: the chlorine example.
    ui::action(app->Form0(), "N15")->trigger();
    TFormforecast& forecast = app->Formforecast();
    ui::comboBox(forecast, "SubstanceBox")->type(QStringLiteral("Хлор"));
    const struct {
        const char* field;
        const char* text;
    } inputs[] = {{"AmountEdit", "10"},      {"LayerEdit", "0.05"}, {"WindEdit", "1"},
                  {"TemperatureEdit", "20"}, {"HoursEdit", "1"},    {"DistanceEdit", "4"}};
    for (const auto& input : inputs)
        type(ui::edit(forecast, input.field), QString::fromUtf8(input.text));
    ui::comboBox(forecast, "TimeOfDayBox")->choose(1);
    ui::comboBox(forecast, "CloudBox")->choose(1);
    paintAgain(ui::find<zonedrawing::ZoneView>(forecast, "ZoneView"));
    const QStringList told{QStringLiteral("Зоны заражения не могут быть нарисованы: %1. Остальные результаты "
                                          "рассчитаны.")
                               .arg(problem())};
    EXPECT_EQ(dialogs.texts(), told);

    // The single road's depth and actual area in the record window: the same library, not told again.
    click(ui::button(app->Form0(), "Button1"));
    TForm2& form2 = app->Form2();
    click(ui::button(app->Form1(), "Button2"));
    ui::listBox(form2, "ListBox1")->choose(30);
    const struct {
        const char* field;
        const char* text;
    } road[] = {{"Edit1", "10"}, {"Edit2", "1"}, {"Edit4", "20"}, {"Edit6", "0.05"}, {"Edit7", "1"}};
    for (const auto& input : road)
        type(ui::edit(form2, input.field), QString::fromUtf8(input.text));
    ui::comboBox(form2, "ComboBox1")->choose(1);
    ui::comboBox(form2, "ComboBox2")->type(QStringLiteral("ясно"));
    tick(ui::checkBox(form2, "CheckBox1"), true);
    click(ui::button(form2, "Button1"));
    click(ui::button(app->Form1(), "Button4"));
    click(ui::button(app->Form1(), "Button6"));
    ui::action(app->Form0(), "N12")->trigger();
    ASSERT_TRUE(app->Formrec().isVisible());
    paintAgain(ui::find<zonedrawing::ZoneDrawing>(app->Formrec(), "ZoneDrawing"));
    paintAgain(ui::find<zonedrawing::ZoneView>(forecast, "ZoneView"));
    EXPECT_EQ(dialogs.texts(), told);

    // The rest goes on: another amount is computed and its depth shown.
    const auto depth = [&] {
        QTableWidget* results = ui::find<QTableWidget>(forecast, "ResultsTable");
        for (int r = 0; r < results->rowCount(); ++r)
            if (results->item(r, 0)->text().startsWith(QStringLiteral("Глубина")))
                return results->item(r, 1)->text();
        return QString();
    };
    const QString before = depth();
    type(ui::edit(forecast, "AmountEdit"), QStringLiteral("0.1"));
    paintAgain(ui::find<zonedrawing::ZoneView>(forecast, "ZoneView"));
    EXPECT_FALSE(depth().isEmpty());
    EXPECT_NE(depth(), before);
    EXPECT_EQ(dialogs.texts(), told);
    EXPECT_FALSE(app->ended());
}

} // namespace
