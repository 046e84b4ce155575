// Fixture of the document and map tests: the chlorine example and a destroyed facility entered through the
// windows as the operator does.
#pragma once

#include "app/pr.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "shared/Potery.h"
#include "shared/graf.h"
#include "single/Kol_har.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <QString>

class ForecastFixture : public AppFixture {
protected:
    static constexpr int chlorine = 30;

    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }

    // Chlorine, 10 t, 1 m/s, 20 °C, a layer of 0.05 m, 1 h, a clear night: the equivalent quantities, the
    // depth (5 km), both areas, the approach time to an object `distance` km away (none when empty), the
    // duration and the losses.
    void chlorineThroughEveryStep(const QString& distance = QStringLiteral("4")) {
        click(ui::button(app->Form0(), "Button1"));
        click(ui::button(app->Form1(), "Button2"));
        ui::listBox(app->Form2(), "ListBox1")->choose(chlorine);
        type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("10"));
        type(ui::edit(app->Form2(), "Edit2"), QStringLiteral("1"));
        type(ui::edit(app->Form2(), "Edit4"), QStringLiteral("20"));
        type(ui::edit(app->Form2(), "Edit6"), QStringLiteral("0.05"));
        type(ui::edit(app->Form2(), "Edit7"), QStringLiteral("1"));
        ui::comboBox(app->Form2(), "ComboBox1")->choose(1);
        ui::comboBox(app->Form2(), "ComboBox2")->choose(1);
        click(ui::button(app->Form2(), "Button1"));
        click(ui::button(app->Form2(), "Button2"));
        click(ui::button(app->Form1(), "Button4")); // depth
        click(ui::button(app->Form1(), "Button6")); // actual area
        click(ui::button(app->Form1(), "Button5")); // possible area
        click(ui::button(app->Form31(), "Button1"));
        if (!distance.isEmpty()) {
            click(ui::button(app->Form1(), "Button7"));
            type(ui::edit(app->Forma(), "Edit2"), distance);
            click(ui::button(app->Forma(), "Button1"));
        }
        click(ui::button(app->Form1(), "Button3")); // duration
        click(ui::button(app->Form1(), "Button8")); // losses
        ui::listBox(app->Fo(), "ListBox1")->choose(0);
        type(ui::edit(app->Fo(), "Edit1"), QStringLiteral("12.3"));
        click(ui::button(app->Fo(), "Button1"));
    }

    // A destroyed facility at 20 °C, 1 m/s and 1 h under inversion holding `entries` times 1 t of chlorine in
    // a layer of 0.05 m, then both areas.
    void facility(int entries) {
        type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
        type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("1"));
        type(ui::edit(app->Formi(), "Edit3"), QStringLiteral("1"));
        ui::listBox(app->Formi(), "ListBox1")->choose(0);
        for (int i = 0; i < entries; ++i) {
            ui::listBox(app->Formi1(), "ListBox1")->choose(chlorine);
            type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("1"));
            type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
            click(ui::button(app->Formi1(), "Button1"));
        }
        click(ui::button(app->Form01(), "Button5")); // actual area
        click(ui::button(app->Form01(), "Button2")); // possible area
    }
};
