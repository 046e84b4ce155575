// Tests of reading a place's texts: numbers with either separator, whole people, placements, and the
// reason shown at each field that cannot be taken.
#include "forecast/place_texts.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace places;
using calc::PlaceField;

namespace {

PlaceTexts sound() {
    return {QStringLiteral("Школа № 5"), QStringLiteral("4"), {}, {}, QStringLiteral("1000"), shelteredText,
            QStringLiteral("50")};
}

} // namespace

TEST(PlaceTextsTest, ASoundPlace) {
    const PlaceReading r = readPlace(sound());
    ASSERT_TRUE(r.faults.empty());
    EXPECT_EQ(r.place.name, "Школа № 5");
    EXPECT_EQ(r.place.distance, 4.0);
    EXPECT_EQ(r.place.people, 1000);
    EXPECT_EQ(r.place.placement, calc::PeoplePlacement::Sheltered);
    EXPECT_EQ(r.place.provision, 50.0f);
}

TEST(PlaceTextsTest, WhatIsReadAsWhat) {
    PlaceTexts t = sound();
    t.distance.clear();
    t.latitude = QStringLiteral(" 55,75 ");
    t.longitude = QStringLiteral("37.62");
    t.people = QStringLiteral("12 500");
    t.placement = QStringLiteral("открытая местность");
    t.provision = QStringLiteral("12,3");
    const PlaceReading r = readPlace(t);
    ASSERT_TRUE(r.faults.empty());
    EXPECT_EQ(r.place.distance, std::nullopt);
    EXPECT_EQ(r.place.latitude, 55.75);
    EXPECT_EQ(r.place.longitude, 37.62);
    EXPECT_EQ(r.place.people, 12500);
    EXPECT_EQ(r.place.placement, calc::PeoplePlacement::Open);
    EXPECT_EQ(r.place.provision, 12.3f);
    t.placement = QStringLiteral("ЗДАНИЯ");
    t.people = QStringLiteral("1e3");
    EXPECT_EQ(readPlace(t).place.placement, calc::PeoplePlacement::Sheltered);
    EXPECT_EQ(readPlace(t).place.people, 1000);
}

TEST(PlaceTextsTest, EachFieldRefusedWithItsReason) {
    struct Case {
        const char* what;
        void (*change)(PlaceTexts&);
        std::vector<std::pair<PlaceField, const char*>> faults;
    };
    const Case cases[] = {
        {"no name",
         [](PlaceTexts& t) { t.name = QStringLiteral("  "); },
         {{PlaceField::Name, "Не указано название места"}}},
        {"a distance that is no number",
         [](PlaceTexts& t) { t.distance = QStringLiteral("4 км"); },
         {{PlaceField::Distance, "«4 км» не является числом"}}},
        {"two separators",
         [](PlaceTexts& t) { t.distance = QStringLiteral("4.5,1"); },
         {{PlaceField::Distance, "«4.5,1» не является числом"}}},
        {"infinity",
         [](PlaceTexts& t) { t.distance = QStringLiteral("1e999"); },
         {{PlaceField::Distance, "«1e999» не является числом"}}},
        {"negative distance",
         [](PlaceTexts& t) { t.distance = QStringLiteral("-1"); },
         {{PlaceField::Distance, "Расстояние не может быть меньше нуля"}}},
        {"no position",
         [](PlaceTexts& t) { t.distance.clear(); },
         {{PlaceField::Distance, "Укажите расстояние до места или его широту и долготу"}}},
        {"latitude beyond 90",
         [](PlaceTexts& t) {
             t.distance.clear();
             t.latitude = QStringLiteral("91");
             t.longitude = QStringLiteral("37");
         },
         {{PlaceField::Latitude, "Широта должна быть от −90 до 90°"}}},
        {"longitude beyond 180",
         [](PlaceTexts& t) {
             t.distance.clear();
             t.latitude = QStringLiteral("55");
             t.longitude = QStringLiteral("180,5");
         },
         {{PlaceField::Longitude, "Долгота должна быть от −180 до 180°"}}},
        {"a latitude that is no number is not also missing",
         [](PlaceTexts& t) {
             t.distance.clear();
             t.latitude = QStringLiteral("север");
             t.longitude = QStringLiteral("37");
         },
         {{PlaceField::Latitude, "«север» не является числом"}}},
        {"negative people",
         [](PlaceTexts& t) { t.people = QStringLiteral("-3"); },
         {{PlaceField::People, "Число людей не может быть меньше нуля"}}},
        {"a fraction of people",
         [](PlaceTexts& t) { t.people = QStringLiteral("12,5"); },
         {{PlaceField::People, "Число людей должно быть целым"}}},
        {"people beyond any count",
         [](PlaceTexts& t) { t.people = QStringLiteral("99999999999999999999"); },
         {{PlaceField::People, "Число людей не может быть больше миллиарда"}}},
        {"no people",
         [](PlaceTexts& t) { t.people.clear(); },
         {{PlaceField::People, "Не указано число людей"}}},
        {"an unknown placement",
         [](PlaceTexts& t) { t.placement = QStringLiteral("в подвале"); },
         {{PlaceField::Placement,
           "Укажите нахождение людей: «Открыто» или «В простейших укрытиях, зданиях»"}}},
        {"provision above 100",
         [](PlaceTexts& t) { t.provision = QStringLiteral("100,1"); },
         {{PlaceField::Provision, "Обеспеченность противогазами должна быть от 0 до 100 %"}}},
        {"provision beyond the float range",
         [](PlaceTexts& t) { t.provision = QStringLiteral("1e300"); },
         {{PlaceField::Provision, "Обеспеченность противогазами должна быть от 0 до 100 %"}}},
        {"no provision",
         [](PlaceTexts& t) { t.provision.clear(); },
         {{PlaceField::Provision, "Не указана обеспеченность противогазами"}}},
        {"several, in the order of the fields",
         [](PlaceTexts& t) {
             t.provision = QStringLiteral("-1");
             t.name.clear();
             t.people = QStringLiteral("много");
         },
         {{PlaceField::Name, "Не указано название места"},
          {PlaceField::People, "«много» не является числом"},
          {PlaceField::Provision, "Обеспеченность противогазами должна быть от 0 до 100 %"}}},
    };
    for (const Case& c : cases) {
        PlaceTexts t = sound();
        c.change(t);
        const PlaceReading r = readPlace(t);
        ASSERT_EQ(r.faults.size(), c.faults.size()) << c.what;
        for (std::size_t i = 0; i < c.faults.size(); ++i) {
            EXPECT_EQ(r.faults[i].field, c.faults[i].first) << c.what;
            EXPECT_EQ(r.faults[i].reason, QString::fromUtf8(c.faults[i].second)) << c.what;
        }
    }
}
