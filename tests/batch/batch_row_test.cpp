// A batch row read as the windows' texts and list positions; the header's required columns.
#include "batch/batch_row.h"

#include <gtest/gtest.h>

namespace {

QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

TEST(BatchRow, ColumnsByNameInAnyOrder) {
    const batch::Header header(list({"note", "hours", "substance", "cloud", "amount_t", "layer_m",
                                     "temperature_c", "time_of_day", "wind_ms", "snow"}));
    const batch::Scenario s =
        batch::readScenario(header, list({"x", "1", "Хлор", "ясно", "10", "0.05", "20", "ночь", "1", "да"}));
    EXPECT_EQ(s.substance, 30);
    EXPECT_EQ(s.amount, QStringLiteral("10"));
    EXPECT_EQ(s.wind, QStringLiteral("1"));
    EXPECT_EQ(s.temperature, QStringLiteral("20"));
    EXPECT_EQ(s.layer, QStringLiteral("0.05"));
    EXPECT_EQ(s.hours, QStringLiteral("1"));
    EXPECT_EQ(s.timeOfDay, 1);
    EXPECT_EQ(s.cloud, 1);
    EXPECT_TRUE(s.snow);
    EXPECT_EQ(s.distance, QString());
    EXPECT_EQ(s.stabilityClass, -1);
}

struct ItemCase {
    const char* name;
    batch::Column column;
    const char* text;
    int position;
};

class Items : public ::testing::TestWithParam<ItemCase> {};

TEST_P(Items, AreTheListPositions) {
    const batch::Header header(list({"substance", "amount_t", "wind_ms", "temperature_c", "layer_m", "hours",
                                     "time_of_day", "cloud", "class", "place"}));
    QStringList record = list({"Хлор", "1", "1", "1", "1", "1", "ночь", "ясно", "Инверсия", "Открыто"});
    const int field = int(header.names().indexOf(batch::columnName(GetParam().column)));
    record[field] = QString::fromUtf8(GetParam().text);
    const batch::Scenario s = batch::readScenario(header, record);
    const int position = GetParam().column == batch::Substance   ? s.substance
                         : GetParam().column == batch::TimeOfDay ? s.timeOfDay
                         : GetParam().column == batch::Cloud     ? s.cloud
                         : GetParam().column == batch::Class     ? s.stabilityClass
                                                                 : s.place;
    EXPECT_EQ(position, GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    BatchRow, Items,
    ::testing::Values(ItemCase{"SubstanceByText", batch::Substance, "Аммиак под давл.", 2},
                      ItemCase{"SubstanceByPosition", batch::Substance, "27", 27},
                      ItemCase{"OtherSubstance", batch::Substance, "Другое вещество", 36},
                      ItemCase{"SubstanceOutOfRange", batch::Substance, "37", batch::unknownItem},
                      ItemCase{"SubstanceUnknown", batch::Substance, "Хлорр", batch::unknownItem},
                      ItemCase{"SubstanceInSmallLetters", batch::Substance, "хлор", 30},
                      ItemCase{"SubstanceInCapitals", batch::Substance, "ХЛОР", 30},
                      ItemCase{"SubstanceWithBlanks", batch::Substance, "  Аммиак   под давл. ", 2},
                      ItemCase{"SubstanceBeginningOnly", batch::Substance, "Хлорп", batch::unknownItem},
                      ItemCase{"NoSubstance", batch::Substance, "", -1},
                      ItemCase{"Evening", batch::TimeOfDay, "вечер", 4},
                      ItemCase{"TimeOfDayTyped", batch::TimeOfDay, "полдень", -1},
                      ItemCase{"TimeOfDayEmpty", batch::TimeOfDay, "", 0},
                      ItemCase{"Overcast", batch::Cloud, "сплошная", 3},
                      ItemCase{"Convection", batch::Class, "Конвекция", 2},
                      ItemCase{"ClassUnknown", batch::Class, "инверсия", batch::unknownItem},
                      ItemCase{"NoClass", batch::Class, "", -1},
                      ItemCase{"Shelters", batch::Place, "В простейших укрытиях, зданиях", 1},
                      ItemCase{"PlaceUnknown", batch::Place, "Дома", batch::unknownItem}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

// The output writes the list's spelling of a name matched despite its letter case or blanks; a position
// stays as typed.
TEST(BatchRow, ANameIsWrittenAsTheListSpellsIt) {
    const batch::Header header(
        list({"id", "substance", "amount_t", "wind_ms", "temperature_c", "layer_m", "hours"}));
    for (const auto& [typed, written] :
         {std::pair{"  хлор ", "Хлор"}, std::pair{"30", "30"}, std::pair{" 30 ", " 30 "},
          std::pair{"Хлорр", "Хлорр"}, std::pair{"фосген", "Фосген"}}) {
        QStringList record = list({"1", typed, "10", "1", "20", "0.05", "1"});
        batch::spellSubstance(header, record, batch::readScenario(header, record));
        EXPECT_EQ(record[1], QString::fromUtf8(written)) << typed;
    }
}

TEST(BatchRow, ControlCharactersOfANumberAreShownAsReplacementCharacters) {
    const batch::Header header(
        list({"substance", "amount_t", "wind_ms", "temperature_c", "layer_m", "hours"}));
    // The edges of the two ranges of control characters, and the characters just outside them.
    const std::pair<char16_t, bool> cases[] = {{0x0000, true},  {0x001F, true}, {0x0020, false},
                                               {0x007E, false}, {0x007F, true}, {0x009F, true},
                                               {0x00A0, false}, {0x0085, true}, {0x2028, false}};
    for (const auto& [character, control] : cases) {
        const QString amount = QStringLiteral("10") + QChar(character);
        QStringList record = list({"Хлор", "", "1", "20", "0.05", "1"});
        record[1] = amount;
        const QString expected = control ? QStringLiteral("10") + QChar::ReplacementCharacter : amount;
        EXPECT_EQ(batch::readScenario(header, record).amount, expected) << int(character);
    }
}

TEST(BatchRow, AnUnknownNameListsTheNearestNames) {
    struct Case {
        const char* typed;
        QStringList nearest;
    };
    const Case cases[] = {
        {"Хлорр", list({"Хлор"})},   {"хлр", list({"Хлор"})},
        {"Фосгн", list({"Фосген"})}, {"Аммиак", list({"Аммиак под давл.", "Аммиак изотермич."})},
        {"Пиво", QStringList()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batch::nearestSubstances(QString::fromUtf8(c.typed)), c.nearest) << c.typed;
}

TEST(BatchRow, HeaderFaults) {
    const auto fault = [](const QStringList& names) {
        try {
            batch::Header header(names);
        } catch (const batch::HeaderError& error) {
            return error.text();
        }
        return QString();
    };
    EXPECT_EQ(fault(list({"substance", "amount_t", "wind_ms", "temperature_c", "layer_m"})),
              QStringLiteral("нет обязательного столбца hours"));
    EXPECT_EQ(fault(list({"id", "substance"})),
              QStringLiteral("нет обязательных столбцов amount_t, wind_ms, temperature_c, layer_m, hours"));
    EXPECT_EQ(
        fault(list({"substance", "amount_t", "wind_ms", "temperature_c", "layer_m", "hours", "amount_t"})),
        QStringLiteral("столбец amount_t указан дважды"));
}

} // namespace
