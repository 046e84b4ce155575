// Tests of the road objects alone, with no window: what a step read tells whether its result is stale, and
// a step reads the result before it as the hub shows it.
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "text/NumberText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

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
