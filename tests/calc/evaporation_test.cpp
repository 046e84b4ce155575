// Tests of the evaporation table's coefficients in the catalogue: K7 counted up from the colder node, and K2.
#include "calc/catalogue.h"

#include <gtest/gtest.h>

using namespace calc;

namespace {

constexpr int acrolein = 1;
constexpr int chlorine = 30;

} // namespace

// Counting n whole degrees up from the colder node must land on the warmer node's value exactly.
TEST(EvaporationK7, EqualsTheNodeAtEveryNodeTemperature) {
    const float nodeTemperatures[] = {-40, -20, 0, 20, 40};
    for (int position = 1; position <= lastCatalogueSubstance; ++position) {
        const K7Nodes& nodes = catalogueRow(position).evaporationK7;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(k7FromColderNode(nodes, nodeTemperatures[k]), nodes[k])
                << substanceListText(position) << " at " << nodeTemperatures[k];
    }
}

TEST(EvaporationK7, WholeDegreesAboveTheColderNode) {
    const K7Nodes& nodes = catalogueRow(acrolein).evaporationK7; // 0.1, 0.2, 0.4, 1, 2.2
    const struct {
        float t;
        float k7;
    } cases[] = {
        {-45, 0.1f},
        {-39, 0.105000004172325f},
        {-35.5f, 0.120000004768372f}, // n = 4
        {-0.5f, 0.390000015497208f},  // n = 19 above -20, not the 0 °C node
        {5, 0.550000011920929f},
        {5.9f, 0.550000011920929f},
        {19.9f, 0.970000028610229f},
        {39.9f, 2.14000010490417f},
        {45, 2.2f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(k7FromColderNode(nodes, c.t), c.k7) << c.t;
}

TEST(EvaporationK2, ChlorineDiffersFromTheCatalogue) {
    EXPECT_EQ(catalogueRow(chlorine).evaporationK2, 0.052f);
    EXPECT_EQ(catalogueRow(chlorine).K2, 0.053f);
    for (int position = 1; position <= lastCatalogueSubstance; ++position) {
        if (position == chlorine)
            continue;
        EXPECT_EQ(catalogueRow(position).evaporationK2, catalogueRow(position).K2)
            << substanceListText(position);
    }
}

TEST(EvaporationData, EmptyLineAndPositionsOutsideTheTableHoldMinusOne) {
    for (int position : {emptySubstance, -1, otherSubstance}) {
        EXPECT_EQ(catalogueRow(position).evaporationK7[2], -1.0f) << position;
        EXPECT_EQ(catalogueRow(position).evaporationK2, -1.0f) << position;
    }
}
