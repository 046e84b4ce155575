// Tests of the sector window Form31 and of the possible area that fills it.
#include "single/Kol_har.h"
#include "calc/catalogue.h"
#include "single/veshestvo.h"
#include "support/AppFixture.h"
#include "single/Zarn.h"
#include "shared/graf.h"

#include <QFile>

class SectorTest : public AppFixture {
protected:
    TForm31& w() { return app->Form31(); }
    TForm1& hub() { return app->Form1(); }
    TForm2& form2() { return app->Form2(); }

    // The possible area at a wind speed, from the hub's depth of 3.6324999332428 km (Qe1 2 t, Qe2 0.3 t,
    // isothermy, 3.7 m/s, 4 h), reached once through the windows.
    void possibleArea(const char* wind) {
        if (ui::edit(hub(), "Edit3")->text().isEmpty())
            reachTypicalDepth();
        type(ui::edit(form2(), "Edit2"), QString::fromUtf8(wind));
        click(ui::button(hub(), "Button5"));
    }

    // "Другое вещество" (K1 = 0.5, K3 = 1, K2 = 50 × 8.1e-6 × √100, ρ 0.9), 17.391304 t at an overcast night
    // (isothermy, K5 = 0.23), 1 m/s, 20 °C and 1 h gives exactly Qe1 2 and Qe2 0.3.
    void reachTypicalDepth() {
        ui::listBox(form2(), "ListBox1")->choose(calc::otherSubstance);
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"};
        const char* properties[] = {"1", "1", "2", "50", "100", "1", "0.9"};
        for (int i = 0; i < 7; ++i)
            type(ui::edit(app->Form21(), fields[i]), QString::fromUtf8(properties[i]));
        app->Form21().close();
        const struct {
            const char* field;
            const char* text;
        } inputs[] = {
            {"Edit1", "17.391304"}, {"Edit2", "1"}, {"Edit4", "20"}, {"Edit6", "0.03"}, {"Edit7", "1"}};
        for (const auto& input : inputs)
            type(ui::edit(form2(), input.field), QString::fromUtf8(input.text));
        ui::comboBox(form2(), "ComboBox1")->choose(1);
        ui::comboBox(form2(), "ComboBox2")->choose(3);
        tick(ui::checkBox(form2(), "CheckBox1"), false);
        click(ui::button(form2(), "Button1"));
        ASSERT_TRUE(dialogs.boxes().empty());
        ASSERT_EQ(ui::label(form2(), "Label17")->text(), QStringLiteral("Изотермия"));
        type(ui::edit(form2(), "Edit2"), QStringLiteral("3.7"));
        type(ui::edit(form2(), "Edit7"), QStringLiteral("4"));
        click(ui::button(hub(), "Button4"));
        ASSERT_EQ(ui::edit(hub(), "Edit3")->text(), "3.6324999332428");
        dialogs.clear();
    }

    QString picture(int angle) const { return app->folders().sectorPicture(angle); }
};

TEST_F(SectorTest, StartsHiddenWithItsCaptionsAndNoPicture) {
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), "Сектор распространения АХОВ");
    EXPECT_EQ(ui::label(w(), "Label1")->text(), "Угол распространения");
    EXPECT_EQ(ui::label(w(), "Label2")->text(), "Площадь распространения");
    EXPECT_EQ(ui::caption(ui::button(w(), "Button1")), "Закрыть");
    EXPECT_EQ(ui::image(w(), "Image1")->size(), QSize(273, 217));
    EXPECT_EQ(ui::image(w(), "Image1")->fileName(), QString());
    for (QLineEdit* field : {ui::edit(w(), "Edit1"), ui::edit(w(), "Edit2")}) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(field->text(), QString());
    }
}

// The operation the multi-substance hub calls as well.
TEST_F(SectorTest, FillSectorLoadsThePictureWritesAndShows) {
    w().fillSector(45, 39.24f);
    EXPECT_EQ(ui::image(w(), "Image1")->fileName(), picture(45));
    EXPECT_EQ(ui::image(w(), "Image1")->pixmap().width(), 45);
    EXPECT_EQ(ui::edit(w(), "Edit1")->text(), "45");
    EXPECT_EQ(ui::edit(w(), "Edit2")->text(), "39.2400016784668");
    EXPECT_TRUE(w().isVisible());
}

TEST_F(SectorTest, EveryAngleBandEdge) {
    const struct {
        const char* wind;
        int angle;
    } cases[] = {
        {"0", 360}, {"0.5", 360}, {"0.51", 180}, {"1", 180}, {"1.01", 90}, {"2", 90}, {"2.01", 45},
    };
    for (const auto& c : cases) {
        possibleArea(c.wind);
        EXPECT_EQ(ui::edit(w(), "Edit1")->text(), QString::number(c.angle)) << c.wind;
        EXPECT_EQ(ui::image(w(), "Image1")->fileName(), picture(c.angle)) << c.wind;
        EXPECT_EQ(ui::image(w(), "Image1")->pixmap().width(), c.angle) << c.wind;
        EXPECT_EQ(ui::edit(w(), "Edit2")->text(), ui::edit(hub(), "Edit8")->text()) << c.wind;
    }
    EXPECT_EQ(dialogs.boxes().size(), 0u);
}

TEST_F(SectorTest, SecondClickReplacesPictureAndFields) {
    possibleArea("3.7");
    EXPECT_EQ(ui::edit(w(), "Edit2")->text(), "5.1777400970459");
    possibleArea("0.3");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(ui::image(w(), "Image1")->pixmap().width(), 360);
    EXPECT_EQ(ui::edit(w(), "Edit1")->text(), "360");
    EXPECT_EQ(ui::edit(w(), "Edit2")->text(), "41.4219207763672");
    EXPECT_EQ(ui::edit(hub(), "Edit8")->text(), "41.4219207763672");
}

TEST_F(SectorTest, ClosedAndShownAgainWithTheNewValues) {
    possibleArea("3.7");
    click(ui::button(w(), "Button1"));
    EXPECT_FALSE(w().isVisible());
    possibleArea("1.5");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(ui::edit(w(), "Edit1")->text(), "90");
    EXPECT_EQ(ui::image(w(), "Image1")->fileName(), picture(90));
}

// A picture that cannot be loaded ends the handler in the sector window: its fields keep their texts, it
// is not shown, and the hub's area is not written.
TEST_F(SectorTest, MissingOrUnreadablePicture) {
    const struct {
        const char* name;
        bool remove;
        const char* reason;
    } cases[] = {{"missing", true, "нет такого файла или папки"},
                 {"unreadable", false, "файл не является рисунком"}};
    for (const auto& c : cases) {
        drawTestPictures(app->folders().sectorFolder);
        possibleArea("3.7");
        click(ui::button(w(), "Button1"));
        if (c.remove) {
            ASSERT_TRUE(QFile::remove(picture(90)));
        } else {
            QFile file(picture(90));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a bitmap");
        }
        dialogs.clear();
        possibleArea("1.5");
        EXPECT_EQ(dialogs.escapedErrors(),
                  QStringList({"Не удаётся открыть файл «" + picture(90) + "»: " + c.reason + "."}))
            << c.name;
        EXPECT_FALSE(w().isVisible()) << c.name;
        EXPECT_EQ(ui::edit(w(), "Edit1")->text(), "45") << c.name;
        EXPECT_EQ(ui::edit(w(), "Edit2")->text(), "5.1777400970459") << c.name;
        EXPECT_EQ(ui::image(w(), "Image1")->fileName(), picture(45)) << c.name;
        EXPECT_EQ(ui::edit(hub(), "Edit8")->text(), "5.1777400970459") << c.name;
    }
}

// A picture is read and decoded the first time its angle is shown; each later click shows it again
// without reading the file.
TEST_F(SectorTest, APictureShownOnceIsNotReadAgain) {
    possibleArea("3.7");
    ASSERT_TRUE(QFile::remove(picture(45)));
    possibleArea("1.5");
    possibleArea("3.7");
    EXPECT_EQ(dialogs.boxes().size(), 0u);
    EXPECT_EQ(ui::image(w(), "Image1")->fileName(), picture(45));
    EXPECT_EQ(ui::image(w(), "Image1")->pixmap().width(), 45);
    EXPECT_EQ(ui::edit(w(), "Edit1")->text(), "45");
}
