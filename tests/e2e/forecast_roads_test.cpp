// The whole forecast against the roads: for the same inputs every value is the one the roads' windows show.
#include "calc/approach.h"
#include "calc/catalogue.h"
#include "calc/forecast.h"
#include "calc/hours.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

namespace {

using calc::Typed;
using text::showNumber;

Typed typed(const char* text) {
    return Typed::number(text::parseNumber(QString::fromLatin1(text)));
}

QString shown(const calc::ForecastValue& v) {
    return v.known() ? showNumber(*v.value) : QStringLiteral("(") + QString::fromStdString(v.why) + u')';
}

struct SpillCase {
    int substance; // otherSubstance takes `properties`
    const char *amount, *wind, *temperature, *layer, *hours, *distance;
    int timeOfDay;  // position in the list: 1 ночь … 4 вечер
    int cloudiness; // 1 ясно, 2 переменная, 3 сплошная
    bool snow;
    std::vector<const char*> properties = {}; // c_p, ΔT, ΔH, P, M, R, ρ
};

// The chlorine examples first, then other substances, weathers and classes.
const SpillCase spills[] = {
    {30, "10", "1", "20", "0.05", "1", "4", 1, 1, false},
    {30, "100", "3", "0", "0.05", "2", "12", 4, 1, true},
    {2, "50", "2.5", "-10", "0.1", "4", "3", 3, 2, false},
    {17, "3", "5", "30", "0.2", "0.5", "1", 3, 1, false},
    {24, "250", "0.4", "15", "1", "3", "25", 2, 3, false},
    {8, "7.5", "7", "-25", "0.05", "6", "2.5", 1, 2, true},
    {calc::otherSubstance,
     "4",
     "1",
     "20",
     "0.03",
     "1",
     "2",
     1,
     1,
     false,
     {"1", "1", "2", "50", "100", "1", "0.9"}},
    {calc::otherSubstance,
     "30",
     "4",
     "10",
     "0.2",
     "2",
     "6",
     3,
     3,
     false,
     {"1.5", "20", "300", "400", "70", "3", "1.2"}},
};

TEST(ForecastAgainstTheSingleRoad, EveryValueEqualsTheRoadsToTheLastDigit) {
    for (const SpillCase& c : spills) {
        SCOPED_TRACE(c.substance);
        SingleRoad road;
        QStringList messages;
        const Refuse refuse = [&](const QString& m) { messages << m; };
        SingleRoad::EquivalentTexts t;
        t.substancePosition = c.substance;
        t.amount = QString::fromLatin1(c.amount);
        t.windSpeed = QString::fromLatin1(c.wind);
        t.temperature = QString::fromLatin1(c.temperature);
        t.layer = QString::fromLatin1(c.layer);
        t.hours = QString::fromLatin1(c.hours);
        t.timeOfDayPosition = c.timeOfDay;
        t.cloudinessPosition = c.cloudiness;
        t.snow = c.snow;
        if (c.substance == calc::otherSubstance)
            for (std::size_t i = 0; i < 7; ++i)
                t.otherSubstance << QString::fromLatin1(c.properties[i]);
        road.calculateEquivalent(t, refuse);
        road.calculateDepth(t.windSpeed, t.hours, refuse);
        road.calculateActualArea(t.hours, refuse);
        road.calculatePossibleArea(t.windSpeed, refuse, [](float, float) {});
        road.calculateApproach(t.windSpeed, QString::fromLatin1(c.distance), refuse);
        road.calculateDuration(c.substance, t.windSpeed, t.temperature, t.layer, refuse);
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

        calc::ForecastInput in;
        in.substance = c.substance;
        in.amount = typed(c.amount);
        in.wind = typed(c.wind);
        in.temperature = typed(c.temperature);
        in.layer = typed(c.layer);
        in.hours = typed(c.hours);
        in.distance = typed(c.distance);
        in.timeOfDay = static_cast<calc::TimeOfDay>(c.timeOfDay - 1);
        in.cloudiness = static_cast<calc::Cloudiness>(c.cloudiness - 1);
        in.snow = c.snow;
        for (std::size_t i = 0; i < c.properties.size(); ++i)
            in.otherProperties[i] = typed(c.properties[i]);
        const calc::Forecast f = calc::wholeForecast(in);

        const SingleRoad::Results& r = road.results();
        EXPECT_EQ(f.stability, road.stabilityClass());
        EXPECT_EQ(shown(f.qe1), r.qe1.text());
        EXPECT_EQ(shown(f.qe2), r.qe2.text());
        EXPECT_EQ(shown(f.depth), r.depth.text());
        EXPECT_EQ(shown(f.actualArea), r.actualArea.text());
        EXPECT_EQ(shown(f.possibleArea), r.possibleArea.text());
        EXPECT_EQ(shown(f.sectorAngle), showNumber(road.sectorAngle()));
        if (f.notReached) {
            EXPECT_EQ(r.approachHours.text(), QStringLiteral("Не"));
        } else {
            ASSERT_TRUE(f.approach.known()) << f.approach.why;
            const calc::HoursAndMinutes clock = calc::approachClock(static_cast<float>(*f.approach.value));
            EXPECT_EQ(showNumber(clock.hours), r.approachHours.text());
            EXPECT_EQ(showNumber(clock.minutes), r.approachMinutes.text());
        }
        ASSERT_TRUE(f.duration.known()) << f.duration.why;
        const calc::HoursAndMinutes duration = calc::splitHours(static_cast<float>(*f.duration.value));
        EXPECT_EQ(showNumber(duration.hours), r.durationHours.text());
        EXPECT_EQ(showNumber(duration.minutes), r.durationMinutes.text());
    }
}

struct FacilityCase {
    const char *wind, *temperature, *hours;
    int classPosition; // 0 инверсия, 1 изотермия, 2 конвекция
    std::vector<std::tuple<int, const char*, const char*>> substances;
};

TEST(ForecastAgainstTheFacilityRoad, EveryValueEqualsTheRoadsToTheLastDigit) {
    const FacilityCase cases[] = {
        {"2", "20", "4", 0, {{30, "10", "0.05"}, {2, "50", "0.05"}, {27, "3", "0.05"}}},
        {"3.7", "0", "1", 1, {{30, "100", "0.05"}}},
        {"6", "-15", "2", 2, {{2, "20", "0.1"}, {8, "5", "0.2"}, {17, "40", "0.05"}, {30, "1", "1"}}},
    };
    for (const FacilityCase& c : cases) {
        SCOPED_TRACE(c.wind);
        FacilityRoad road;
        QStringList messages;
        const Refuse refuse = [&](const QString& m) { messages << m; };
        const FacilityRoad::WeatherTexts w{QString::fromLatin1(c.wind), QString::fromLatin1(c.temperature),
                                           QString::fromLatin1(c.hours), c.classPosition};
        calc::ForecastInput in;
        in.mode = calc::ForecastMode::Facility;
        for (const auto& [substance, amount, layer] : c.substances) {
            road.enter(w, substance, QString::fromLatin1(amount), QString::fromLatin1(layer), refuse, [] {});
            in.substances.push_back({substance, typed(amount), typed(layer)});
        }
        road.calculateActualArea(w, refuse);
        road.calculatePossibleArea(w, refuse, [](float, float) {});
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

        in.wind = typed(c.wind);
        in.temperature = typed(c.temperature);
        in.hours = typed(c.hours);
        in.stability = calc::stabilityClasses[c.classPosition];
        const calc::Forecast f = calc::wholeForecast(in);
        EXPECT_EQ(shown(f.qe), showNumber(road.total().total));
        EXPECT_EQ(shown(f.depth), road.results().depth.text());
        EXPECT_EQ(shown(f.actualArea), road.results().actualArea.text());
        EXPECT_EQ(shown(f.possibleArea), road.results().possibleArea.text());
    }
}

} // namespace
