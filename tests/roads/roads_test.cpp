// Tests of the road objects alone, with no window: what a step read tells whether its result is stale, a
// step reads the result before it as the hub shows it, and what opens a step.
#include "roads/Enabling.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "text/NumberText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const Refuse ignore = [](const QString&) {};

FacilityRoad::WeatherTexts weather(const char* wind) {
    return {QString::fromLatin1(wind), QStringLiteral("20"), QStringLiteral("1"), 1};
}

} // namespace

// The depth follows the destruction window's weather as it is typed now: stale while it differs from what
// the depth was made of, fresh again once it is typed back, and kept so through the road's state.
TEST(RoadsTest, AResultIsStaleWhileWhatItsStepReadDiffers) {
    text::setDecimalSeparator(u'.');
    FacilityRoad road;
    FacilityRoad::WeatherTexts typed = weather("1");
    road.setWeatherSource([&typed] { return typed; });
    ASSERT_TRUE(road.enter(typed, 1, QStringLiteral("10"), QStringLiteral("0.05"), ignore, [] {}));
    ASSERT_FALSE(road.results().depth.isEmpty());
    EXPECT_FALSE(road.isStale(FacilityRoad::Step::Depth));
    EXPECT_FALSE(road.isStale(FacilityRoad::Step::ActualArea)); // never computed

    typed = weather("2");
    EXPECT_TRUE(road.isStale(FacilityRoad::Step::Depth));
    FacilityRoad restored;
    restored.setWeatherSource([&typed] { return typed; });
    restored.restore(road.state());
    EXPECT_TRUE(restored.isStale(FacilityRoad::Step::Depth));

    typed = weather("1");
    EXPECT_FALSE(road.isStale(FacilityRoad::Step::Depth));
    EXPECT_FALSE(restored.isStale(FacilityRoad::Step::Depth));
}

// The actual area reads the depth the hub shows; the result of a road that restored that text from a file
// is the same to the digit as that of the road that computed it.
TEST(RoadsTest, AStepReadsTheResultBeforeItAsShown) {
    text::setDecimalSeparator(u'.');
    FacilityRoad computed;
    ASSERT_TRUE(computed.enter(weather("1"), 1, QStringLiteral("10"), QStringLiteral("0.05"), ignore, [] {}));
    FacilityRoad::State state = computed.state();
    state.results.depth = Shown::ofText(computed.results().depth.text());
    FacilityRoad restored;
    restored.restore(state);

    computed.calculateActualArea(weather("1"), ignore);
    restored.calculateActualArea(weather("1"), ignore);
    ASSERT_FALSE(computed.results().actualArea.isEmpty());
    EXPECT_EQ(restored.results().actualArea.text(), computed.results().actualArea.text());
}

// The equivalent-quantity window's "Расчет" and the batch mode's missing columns come from one rule; a typed
// time of day or cloudiness that is no item of the list passes, the empty item does not.
TEST(RoadsTest, WhatTheEquivalentStepNeeds) {
    using enabling::EquivalentNeed;
    SingleRoad::EquivalentTexts all;
    all.substancePosition = 1;
    all.amount = QStringLiteral("10");
    all.windSpeed = QStringLiteral("1");
    all.temperature = QStringLiteral("20");
    all.timeOfDayPosition = 1;
    all.timeOfDayText = QStringLiteral("ночь");
    all.cloudinessPosition = 1;
    all.cloudinessText = QStringLiteral("ясно");

    struct Case {
        const char* name;
        std::function<void(SingleRoad::EquivalentTexts&)> change;
        std::vector<EquivalentNeed> missing;
    };
    const Case cases[] = {
        {"AllTyped", [](SingleRoad::EquivalentTexts&) {}, {}},
        {"TheEmptyLine",
         [](SingleRoad::EquivalentTexts& t) { t.substancePosition = 0; },
         {EquivalentNeed::Substance}},
        {"NoSubstance",
         [](SingleRoad::EquivalentTexts& t) { t.substancePosition = -1; },
         {EquivalentNeed::Substance}},
        {"ATypedTimeOfDay",
         [](SingleRoad::EquivalentTexts& t) {
             t.timeOfDayPosition = -1;
             t.timeOfDayText = QStringLiteral("полночь");
         },
         {}},
        {"TheEmptyItems",
         [](SingleRoad::EquivalentTexts& t) {
             t.timeOfDayPosition = 0;
             t.timeOfDayText.clear();
             t.cloudinessPosition = 0;
             t.cloudinessText.clear();
         },
         {EquivalentNeed::TimeOfDay, EquivalentNeed::Cloudiness}},
        {"NothingTyped",
         [](SingleRoad::EquivalentTexts& t) { t = SingleRoad::EquivalentTexts{}; },
         {EquivalentNeed::Substance, EquivalentNeed::Amount, EquivalentNeed::WindSpeed,
          EquivalentNeed::Temperature, EquivalentNeed::TimeOfDay, EquivalentNeed::Cloudiness}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingleRoad::EquivalentTexts texts = all;
        c.change(texts);
        EXPECT_EQ(enabling::equivalentMissing(texts), c.missing);
    }
}
