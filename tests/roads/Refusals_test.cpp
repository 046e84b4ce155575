// Tests of what both roads share at the window edge: the lists that name a class or a placement.
#include "roads/Refusals.h"

#include <gtest/gtest.h>

TEST(Lists, ClassByListPosition) {
    EXPECT_EQ(classListTexts(), (QStringList{QStringLiteral("Инверсия"), QStringLiteral("Изотермия"),
                                             QStringLiteral("Конвекция")}));
    EXPECT_EQ(classAtPosition(1), calc::StabilityClass::Isothermy);
    EXPECT_EQ(classAtPosition(-1), std::nullopt);
    EXPECT_EQ(classAtPosition(3), std::nullopt);
}

TEST(Lists, PlacementByListPosition) {
    EXPECT_EQ(placementAtPosition(0), calc::PeoplePlacement::Open);
    EXPECT_EQ(placementAtPosition(1), calc::PeoplePlacement::Sheltered);
    EXPECT_EQ(placementAtPosition(-1), std::nullopt);
    EXPECT_EQ(placementAtPosition(2), std::nullopt);
}
