// Equivalent-quantity window Form2: the substance and the conditions of the accident, the stability class
// of the air and the equivalent quantities in the primary and the secondary cloud.
//
// Its input fields hold the accident's conditions for the whole single-substance road: the hub and the
// approach-time window read the wind speed, temperature, layer, time and substance from here, as typed at the
// moment they calculate. "Расчет" runs the road's equivalent-quantity step; the window shows the quantities
// and the class the road decided.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"
#include "roads/FieldNames.h"
#include "roads/SingleRoad.h"

class TForm21;

class TForm2 : public platform::Form {
public:
    TForm2(platform::Dialogs& dialogs, SingleRoad& road, TForm21& otherSubstance);

    // The texts of the conditions as typed now, and the substance list's position (-1 for none).
    QString amountText() const;
    QString windSpeedText() const;
    QString temperatureText() const;
    QString layerText() const;
    QString hoursText() const;
    int substancePosition() const;
    // The fields of those conditions, for the field at fault of the steps that read them.
    QWidget* windSpeedField() const;
    QWidget* temperatureField() const;
    QWidget* layerField() const;
    QWidget* hoursField() const;

private:
    void createControls();
    void layOut();
    void connectHandlers();

    void ListBox1Click();
    void substanceChosen();
    void Edit1Change();
    void Edit2Change();
    void Edit4Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void Button1Click();
    void Button2Click();

    void applyEnablingRule();
    // The conditions as typed now, as the equivalent-quantity step reads them.
    SingleRoad::EquivalentTexts conditionsTexts() const;
    // The window's input fields with the names their messages give them.
    std::vector<std::pair<platform::Edit*, field_names::Field>> fieldsNamed() const;
    void showStale();
    void showClass();
    void showQuantities();

    SingleRoad& m_road;
    TForm21& m_otherSubstance;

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
};
