// Tests of the substance catalogue: K7 by temperature, the other substance's row, the list and report names.
#include "calc/catalogue.h"
#include "calc/numeric.h"

#include <gtest/gtest.h>

#include <string>

using namespace calc;

namespace {

constexpr int ammoniaUnderPressure = 2;
constexpr int ammoniaIsothermal = 3;
constexpr int hydrogenChloride = 8;
constexpr int chlorine = 30;

struct K7Case {
    int position;
    float t;
    float k7;
};

void PrintTo(const K7Case& c, std::ostream* os) {
    *os << "row " << c.position << " at " << c.t << " °C";
}

class K7ByTemperature : public ::testing::TestWithParam<K7Case> {};

TEST_P(K7ByTemperature, WholeDegreesFromTheWarmerNode) {
    const K7Case& c = GetParam();
    EXPECT_FLOAT_EQ(k7FromWarmerNode(catalogueRow(c.position).K7, c.t), c.k7);
}

// A fractional temperature counts as the next whole degree up; nothing is extrapolated past ±40 °C.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, K7ByTemperature,
    ::testing::Values(K7Case{chlorine, -30.0f, 0.15f}, K7Case{chlorine, -30.5f, 0.15f},
                      K7Case{chlorine, -0.5f, 0.6f}, K7Case{chlorine, 0.5f, 0.62f},
                      K7Case{chlorine, 10.5f, 0.82f}, K7Case{chlorine, 19.9f, 1.0f},
                      K7Case{chlorine, 20.0f, 1.0f}, K7Case{chlorine, 25.0f, 1.1f},
                      K7Case{chlorine, 39.5f, 1.4f}, K7Case{chlorine, 50.0f, 1.4f},
                      K7Case{chlorine, -45.0f, 0.0f}, K7Case{chlorine, -20.0f, 0.3f},
                      K7Case{ammoniaIsothermal, -40.0f, 0.0f}, K7Case{ammoniaIsothermal, -60.0f, 0.0f},
                      K7Case{ammoniaIsothermal, -39.0f, 0.05f}, K7Case{ammoniaIsothermal, -39.9f, 0.05f},
                      K7Case{ammoniaIsothermal, -21.0f, 0.95f}, K7Case{ammoniaIsothermal, -20.0f, 1.0f},
                      K7Case{ammoniaIsothermal, -5.0f, 1.0f}, K7Case{ammoniaIsothermal, 45.0f, 1.0f},
                      K7Case{hydrogenChloride, -40.0f, 0.64f}, K7Case{hydrogenChloride, -39.0f, 0.638f},
                      K7Case{hydrogenChloride, -30.0f, 0.62f}, K7Case{hydrogenChloride, -21.0f, 0.602f},
                      K7Case{hydrogenChloride, -20.0f, 0.6f}, K7Case{ammoniaUnderPressure, -30.0f, 0.15f}));

// The other substance's row in the order the method takes it, with the values the window would parse.
TEST(OtherSubstanceRow, FromTheSevenProperties) {
    const SubstanceRow row = otherSubstanceRow({2.0f, 30.0f, 600.0f, 100.0f, 64.0f, 0.5f, 1.2f});
    EXPECT_FLOAT_EQ(row.K1, 0.1f);
    EXPECT_FLOAT_EQ(row.K2, 0.00648f);
    EXPECT_EQ(row.K3, 0.5f);
    EXPECT_EQ(row.d, 1.2f);
    for (float t : {-50.0f, -39.0f, -10.5f, 0.0f, 13.0f, 40.0f})
        EXPECT_EQ(k7FromWarmerNode(row.K7, t), 1.0f) << t;

    const SubstanceRow ones = otherSubstanceRow({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(ones.K1, 1.0f);
    EXPECT_FLOAT_EQ(ones.K2, 8.1e-6f);
    EXPECT_EQ(ones.K3, 1.0f);
    EXPECT_EQ(ones.d, 1.0f);
}

TEST(OtherSubstanceRow, UndefinedPropertiesAreFaults) {
    struct Case {
        const char* what;
        OtherSubstance substance;
        FaultKind fault;
    };
    const Case cases[] = {
        {"heat of evaporation 0", {2, 30, 0, 100, 64, 0.5f, 1.2f}, FaultKind::DivisionByZero},
        {"0 / 0", {0, 30, 0, 100, 64, 0.5f, 1.2f}, FaultKind::InvalidOperation},
        {"negative molecular weight", {2, 30, 600, 100, -64, 0.5f, 1.2f}, FaultKind::InvalidOperation},
    };
    for (const Case& c : cases) {
        try {
            otherSubstanceRow(c.substance);
            ADD_FAILURE() << c.what << ": no fault";
        } catch (const CalcFault& e) {
            EXPECT_EQ(e.kind(), c.fault) << c.what;
        }
    }
    // Negative values that keep the formulas defined are taken as they are.
    EXPECT_FLOAT_EQ(otherSubstanceRow({2, 30, -600, 100, 64, 0.5f, 1.2f}).K1, -0.1f);
}

TEST(CatalogueRows, TheValuesSetApartFromTheirNeighbours) {
    EXPECT_EQ(catalogueRow(chlorine).K2, 0.053f);
    EXPECT_GT(catalogueRow(hydrogenChloride).K7[0], catalogueRow(hydrogenChloride).K7[1]);
    const SubstanceRow& a = catalogueRow(ammoniaUnderPressure);
    const SubstanceRow& b = catalogueRow(ammoniaIsothermal);
    EXPECT_EQ(a.K2, b.K2);
    EXPECT_EQ(a.K3, b.K3);
    EXPECT_EQ(a.d, b.d);
    for (int i = 1; i <= lastCatalogueSubstance; ++i)
        EXPECT_EQ(catalogueRow(i).K7[3], 1.0f) << i;
    const SubstanceRow& empty = catalogueRow(emptySubstance);
    for (float v : {empty.K1, empty.K2, empty.K3, empty.d, empty.K7[0], empty.K7[4]})
        EXPECT_EQ(v, -1.0f);
}

TEST(CatalogueNames, ListTextsAndReportNames) {
    EXPECT_EQ(substanceListText(0), "");
    EXPECT_EQ(substanceListText(1), "Акролеин");
    EXPECT_EQ(substanceListText(2), "Аммиак под давл.");
    EXPECT_EQ(substanceListText(17), "Нитрил-акриловая к-та");
    EXPECT_EQ(substanceListText(35), "Этилмеркаптан");
    EXPECT_EQ(substanceListText(otherSubstance), "Другое вещество");

    // The report names keep their trailing blanks; only those differ from the list texts.
    struct Name {
        int position;
        const char* name;
    };
    const Name names[] = {{3, "Аммиак изотермич."}, {4, "Ацетонитрил "},   {27, "Фтор  "}, {30, "Хлор "},
                          {31, "Хлорпикрин  "},     {35, "Этилмеркаптан "}};
    for (const Name& n : names)
        EXPECT_EQ(reportSubstanceName(n.position), std::string_view(n.name)) << n.position;
    for (int i = 1; i <= lastCatalogueSubstance; ++i) {
        std::string name(*reportSubstanceName(i));
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        EXPECT_EQ(name, substanceListText(i)) << i;
    }
    EXPECT_EQ(reportSubstanceName(emptySubstance), std::nullopt);
    EXPECT_EQ(reportSubstanceName(otherSubstance), std::nullopt);
}

} // namespace
