// Evaporation data: the second set of K7 values and the K2 used by the duration of the hazardous effect
// and by the substance entries of the multi-substance road.
#include "calc/evaporation.h"

#include "calc/numeric.h"

#include <cmath>

namespace calc {

namespace {

constexpr int chlorine = 30;

// K7 at -40, -20, 0, +20, +40 °C by list position.
const K7Nodes evaporationTable[lastCatalogueSubstance + 1] = {
    {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f}, // 0 the empty line
    {0.1f, 0.2f, 0.4f, 1.0f, 2.2f},      // 1 Акролеин
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f},      // 2 Аммиак под давл.
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f},      // 3 Аммиак изотермич.
    {0.02f, 0.1f, 0.3f, 1.0f, 2.6f},     // 4 Ацетонитрил
    {0.0f, 0.0f, 0.3f, 1.0f, 1.5f},      // 5 Ацетонциангидрин
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},      // 6 Мышьяковистый водород
    {0.1f, 0.2f, 0.5f, 1.0f, 1.0f},      // 7 Фтористый водород
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},      // 8 Хлористый водород
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},      // 9 Бромистый водород
    {0.0f, 0.0f, 0.4f, 1.0f, 1.3f},      // 10 Цианистый водород
    {0.1f, 0.3f, 0.8f, 1.0f, 1.0f},      // 11 Диметиламин
    {0.3f, 0.7f, 1.0f, 1.0f, 1.0f},      // 12 Метиламин
    {0.2f, 0.4f, 0.9f, 1.0f, 1.0f},      // 13 Метил бромистый
    {0.5f, 1.0f, 1.0f, 1.0f, 1.0f},      // 14 Метил хлористый
    {0.1f, 0.2f, 0.4f, 1.0f, 3.1f},      // 15 Метилакрилат
    {0.1f, 0.3f, 0.8f, 1.0f, 1.0f},      // 16 Метилмеркаптан
    {0.04f, 0.1f, 0.4f, 1.0f, 2.4f},     // 17 Нитрил-акриловая к-та
    {0.0f, 0.0f, 0.4f, 1.0f, 1.0f},      // 18 Окислы азота
    {0.1f, 0.3f, 0.7f, 1.0f, 1.0f},      // 19 Окись этилена
    {0.2f, 0.5f, 1.0f, 1.0f, 1.0f},      // 20 Сернистый ангидрид
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},      // 21 Сероводород
    {0.1f, 0.2f, 0.4f, 1.0f, 2.1f},      // 22 Сероуглерод
    {0.0f, 0.1f, 0.3f, 1.0f, 1.6f},      // 23 Соляная кислота
    {0.1f, 0.4f, 0.9f, 1.0f, 1.0f},      // 24 Триметиламин
    {0.4f, 1.0f, 1.0f, 1.0f, 1.0f},      // 25 Формальдегид
    {0.1f, 0.3f, 0.7f, 1.0f, 1.0f},      // 26 Фосген
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},      // 27 Фтор
    {0.1f, 0.2f, 0.4f, 1.0f, 2.3f},      // 28 Треххлористый фосфор
    {0.05f, 0.1f, 0.3f, 1.0f, 2.6f},     // 29 Хлорокись фосфора
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f},      // 30 Хлор
    {0.03f, 0.1f, 0.3f, 1.0f, 2.9f},     // 31 Хлорпикрин
    {0.0f, 0.0f, 0.6f, 1.0f, 1.0f},      // 32 Хлорциан
    {0.05f, 0.1f, 0.4f, 1.0f, 2.2f},     // 33 Этиленимин
    {0.05f, 0.1f, 0.4f, 1.0f, 2.2f},     // 34 Этиленсульфид
    {0.1f, 0.2f, 0.5f, 1.0f, 1.7f},      // 35 Этилмеркаптан
};

bool inTable(int position) {
    return position >= 0 && position <= lastCatalogueSubstance;
}

} // namespace

const K7Nodes& evaporationK7(int position) {
    return evaporationTable[inTable(position) ? position : emptySubstance];
}

float evaporationK2(int position) {
    if (position == chlorine)
        return 0.052f;
    return catalogueRow(inTable(position) ? position : emptySubstance).K2;
}

float k7FromColderNode(const K7Nodes& nodes, float t) {
    if (t <= -40)
        return nodes[0];
    if (t >= 40)
        return nodes[4];
    // The band (colder, warmer]: -40 < t <= -20 belongs to the -40 node, then [-20 < t < 0), [0, 20), [20,
    // 40).
    int colder;
    if (t <= -20)
        colder = 0;
    else if (t < 0)
        colder = 1;
    else if (t < 20)
        colder = 2;
    else
        colder = 3;
    const Extended colderT = -40.0L + 20.0L * colder;
    const Extended n = std::trunc(static_cast<Extended>(t) - colderT);
    const Extended step = (static_cast<Extended>(nodes[colder + 1]) - nodes[colder]) * 0.05L;
    return store(nodes[colder] + n * step);
}

} // namespace calc
