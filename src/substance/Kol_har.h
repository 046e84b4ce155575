// Определение эквивалентного количества вещества: window Form2.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

#include "calc/catalogue.h"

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
    Application& m_app;
    std::optional<calc::SubstanceRow> m_otherRow;
};
