// Substance catalogue: the coefficients of every substance of the list, their report names, K7 by
// temperature, and the row of a substance outside the catalogue.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace calc {

// Positions of the substance list: 0 the empty first line, 1 to 35 the catalogue, 36 "Другое вещество".
constexpr int emptySubstance = 0;
constexpr int lastCatalogueSubstance = 35;
constexpr int otherSubstance = 36;
constexpr int substanceListSize = 37;

// The substance a calculation is made for: one of the catalogue (number 1 to 35, the list's order), the one
// the operator describes ("Другое вещество"), or none chosen.
struct SubstanceChoice {
    enum Kind { None, Catalogue, Other };
    Kind kind = None;
    int number = 0; // 1 to 35 for a catalogue substance
};

// The choice at a position of the substance list: 0 the empty first line, 1 to 35 the catalogue, 36
// "Другое вещество"; none elsewhere.
SubstanceChoice substanceAtPosition(int position);

// The temperature coefficient K7 at -40, -20, 0, +20 and +40 °C.
using K7Nodes = std::array<float, 5>;

// Every coefficient of one substance. The equivalent quantity uses K2 and K7; the duration of the hazardous
// effect and the substance entries of a destroyed facility use the evaporation table's K2 and K7, which
// differ for many substances (chlorine's K2 is 0.053 in the catalogue and 0.052 in the evaporation table).
struct SubstanceRow {
    float K1; // share passing into the primary cloud
    float K2; // evaporation coefficient, t/(m²·h)
    float K3; // toxodose ratio of chlorine to the substance
    float d;  // density of the liquid, t/m³
    K7Nodes K7;
    float evaporationK2;
    K7Nodes evaporationK7;
};

// The text of list position 0 to 36 (UTF-8).
std::string_view substanceListText(int position);

// The name the report and the multi-substance lists print for positions 1 to 35, trailing blanks
// included ("Хлор "); positions 0 and 36 have none.
std::optional<std::string_view> reportSubstanceName(int position);

// True for the catalogue's substances 1 to 35.
bool isCatalogueSubstance(int position);

// The constant row of position 0 to 35 (row 0 holds -1 everywhere and is never computed with).
const SubstanceRow& catalogueRow(int position);

// The seven properties of a substance outside the catalogue, as the operator enters them.
struct OtherSubstance {
    float heatCapacity;          // c_p, kJ/(kg·°C)
    float temperatureDifference; // ΔT, °C
    float heatOfEvaporation;     // ΔH, kJ/kg
    float vapourPressure;        // P, mm Hg
    float molecularWeight;       // M
    float toxodoseRatio;         // R
    float density;               // ρ, t/m³
};

// Row 36 from the other substance: K3 = R, K1 = c_p·ΔT/ΔH, K7 = 1, K2 = P·8.1e-6·√M, d = ρ; the evaporation
// table's K2 and K7 are the same. A heat of evaporation of 0 or a negative molecular weight is a CalcFault.
SubstanceRow otherSubstanceRow(const OtherSubstance& substance);

// How K7 was read at a temperature: at node `node` alone, or from `node` by `wholeDegrees` toward
// `otherNode` (nodes 0 to 4 stand at -40, -20, 0, +20, +40 °C).
struct K7Reading {
    int node = 0;
    int otherNode = 0;
    float wholeDegrees = 0;
    bool atNode = true;
    float value = 0;
};

// The readings behind k7FromColderNode and k7FromWarmerNode.
K7Reading k7ColderReading(const K7Nodes& nodes, float t);
K7Reading k7WarmerReading(const K7Nodes& nodes, float t);

// K7 at air temperature t by the evaporation table's own rule: from the colder node up, in whole degrees
// above it (t truncated toward the colder node), constant beyond -40 and +40 °C.
float k7FromColderNode(const K7Nodes& nodes, float t);

// K7 at air temperature t by the catalogue's rule: linear between two nodes in whole degrees counted
// from the warmer node (a fractional temperature moves up to the next whole degree), constant beyond
// -40 and +40 °C.
float k7FromWarmerNode(const K7Nodes& nodes, float t);

} // namespace calc
