// Equivalent-quantity window Form2: the substance and the conditions of the accident, the stability class
// of the air and the equivalent quantities in the primary and the secondary cloud.
//
// Its input fields are also the store of the accident's conditions for the whole single-substance road:
// the hub and the other windows read the wind speed, temperature, layer, time, substance and the class
// text of Label17 from here whenever they calculate. "Расчет" writes Qe1 and Qe2 here and into Form1.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

#include "calc/catalogue.h"
#include "calc/equivalent.h"

#include <optional>

class Application;

class TForm2 : public platform::Form {
public:
    explicit TForm2(Application& app);

    platform::ListBox* ListBox1;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Edit* Edit1;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Edit* Edit2;
    platform::Label* Label3;
    platform::Edit* Edit4;
    platform::Label* Label16;
    platform::Label* Label24;
    platform::Edit* Edit6;
    platform::Label* Label18;
    platform::Label* Label19;
    platform::Edit* Edit7;
    platform::Label* Label20;
    platform::Label* Label21;
    platform::ComboBox* ComboBox1;
    platform::Label* Label6;
    platform::ComboBox* ComboBox2;
    platform::Label* Label7;
    platform::CheckBox* CheckBox1;
    platform::Panel* Panel1;
    platform::Label* Label8;
    platform::Label* Label9;
    platform::Label* Label10;
    platform::Label* Label11;
    platform::Label* Label12;
    platform::Panel* Panel2;
    platform::Label* Label14;
    platform::Label* Label15;
    platform::Edit* Edit3;
    platform::Label* Label22;
    platform::Edit* Edit8;
    platform::Label* Label23;
    platform::Label* Label17;
    platform::Button* Button1;
    platform::Button* Button2;

    // Row 36 as the last calculation with "Другое вещество" made it; none before any such calculation.
    const std::optional<calc::SubstanceRow>& otherSubstanceRow() const { return m_otherRow; }

private:
    void ListBox1Click();
    void Edit1Change();
    void Edit2Change();
    void Edit4Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void Button1Click();
    void Button2Click();

    void applyEnablingRule();
    calc::SubstanceRow readOtherSubstance();
    void readInputs();
    void checkInputs();
    void showResults();

    Application& m_app;
    std::optional<calc::SubstanceRow> m_otherRow;

    // Working values, kept from one calculation to the next: a text that fails to parse leaves the
    // values after it as the calculation before had them.
    int m_substance = 0;
    float m_Q0 = 0;
    float m_v = 0;
    float m_t = 0;
    float m_h = 0;
    float m_N = 0;
    int m_timeOfDay = 0;
    int m_cloudiness = 0;
    bool m_inputError = false;
    calc::EquivalentWeather m_weather;
    calc::EquivalentQuantities m_quantities;
};
