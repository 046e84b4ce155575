// Fixture of the single-substance window tests: reaches exact equivalent quantities and a chosen class of
// air stability through Form2 and Form21 as the operator does.
#pragma once

#include "calc/catalogue.h"
#include "single/Kol_har.h"
#include "single/veshestvo.h"
#include "support/AppFixture.h"

#include <QString>
#include <QStringList>

#include <string_view>

class SingleRoadFixture : public AppFixture {
protected:
    TForm2& form2() { return app->Form2(); }

    static QString text(const char* utf8) { return QString::fromUtf8(utf8); }

    // Qe1 and Qe2 as Form2's calculation hands them to the hub, the class in Form2's Label17, and the
    // operator's wind and time in Form2's fields. The quantities come from "Другое вещество" at 1 m/s, 20 °C
    // and 1 h (K4 = K6 = K7 = 1) on a night that decides the class: a clear one inversion (K5 = 1), an
    // overcast one isothermy (K5 = 0.23). Each spill's amount and layer give exactly the floats the depth
    // is read from.
    void enterDepthInputs(const char* qe1, const char* qe2, const char* wind, const char* stability,
                          const char* hours) {
        struct Spill {
            const char* qe1;
            const char* qe2;
            const char* stability;
            const char* Q0;
            const char* layer;
            QStringList properties; // c_p, ΔT, ΔH, P, M, R, ρ
        };
        static const Spill spills[] = {
            {"2", "0.3", "Изотермия", "17.391304", "0.03", {"1", "1", "2", "50", "100", "1", "0.9"}},
            // Qe2 about 0.304
            {"1500", "0.3", "Изотермия", "13043.478", "10", {"1", "1", "2", "50", "100", "1", "2"}},
            {"0.3", "2", "Изотермия", "13.043478", "0.05", {"1", "1", "10", "217", "111", "1", "0.5"}},
            // K1 = 2: Qe2 below 0
            {"2", "-0.5", "Изотермия", "4.347826", "0.05", {"2", "1", "1", "50", "100", "1", "1"}},
            {"1500", "0", "Изотермия", "6521.739", "0.05", {"1", "1", "1", "1", "1", "1", "1"}},
            {"1500", "0", "Инверсия", "1500", "0.05", {"1", "1", "1", "1", "1", "1", "1"}},
            {"0", "0", "Изотермия", "0", "0.05", {"1", "1", "1", "1", "1", "1", "1"}},
        };
        const Spill* spill = nullptr;
        for (const Spill& candidate : spills)
            if (std::string_view(candidate.qe1) == qe1 && std::string_view(candidate.qe2) == qe2 &&
                std::string_view(candidate.stability) == stability)
                spill = &candidate;
        ASSERT_NE(spill, nullptr) << "no spill gives Qe1 " << qe1 << " and Qe2 " << qe2 << " in "
                                  << stability;

        ui::listBox(form2(), "ListBox1")->choose(calc::otherSubstance);
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"};
        for (int i = 0; i < 7; ++i)
            type(ui::edit(app->Form21(), fields[i]), spill->properties[i]);
        app->Form21().close();
        type(ui::edit(form2(), "Edit1"), text(spill->Q0));
        type(ui::edit(form2(), "Edit4"), QStringLiteral("20"));
        type(ui::edit(form2(), "Edit6"), text(spill->layer));
        type(ui::edit(form2(), "Edit7"), QStringLiteral("1"));
        tick(ui::checkBox(form2(), "CheckBox1"), false);
        decideClass(stability);

        type(ui::edit(form2(), "Edit2"), text(wind));
        type(ui::edit(form2(), "Edit7"), text(hours));
    }

    // Form2 decides `stability` in a calculation of the spill it holds under the weather of that class, at
    // 1 m/s; the hub's depth and what was computed from it stay as they were until they are made anew.
    void decideClass(const char* stability) {
        const std::string_view wanted(stability);
        ASSERT_TRUE(wanted == "Инверсия" || wanted == "Изотермия" || wanted == "Конвекция") << stability;
        // A clear night gives inversion, a night under cloud isothermy, a clear day convection.
        ui::comboBox(form2(), "ComboBox1")->choose(wanted == "Конвекция" ? 3 : 1);
        ui::comboBox(form2(), "ComboBox2")->choose(wanted == "Изотермия" ? 3 : 1);
        type(ui::edit(form2(), "Edit2"), QStringLiteral("1"));
        dialogs.clear();
        click(ui::button(form2(), "Button1"));
        ASSERT_EQ(dialogs.boxes().size(), 0u) << stability;
        ASSERT_EQ(ui::label(form2(), "Label17")->text(), text(stability));
    }
};
