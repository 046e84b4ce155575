// Destruction window Formi: the weather of a destroyed facility and the list of substances entered.
//
// The weather typed here applies to every substance entry (Formi1) and to the hub's areas, each of which
// reads it anew. "Расчёт" checks it; with a class chosen and substances entered it also brings the hub's
// depth up to date with the current weather.
#pragma once

#include "facility/NewGlub1.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "roads/FacilityRoad.h"
#include "shared/FieldAtFault.h"

class TFormi : public platform::Form {
public:
    // `entryWindow` is the substance entry that "Ввод следующего АХОВ" opens.
    TFormi(platform::Dialogs& dialogs, FacilityRoad& road, TFormi1& entryWindow);

    // The weather as typed now, and the class list's selection.
    FacilityRoad::WeatherTexts weatherTexts() const;
    // The weather fields, for the field at fault of the steps that read them: in the reading order wind,
    // temperature, time, with the wind and the time named by their messages.
    FaultFields weatherFaultFields() const;
    QWidget* windSpeedField() const;
    QWidget* hoursField() const;

private:
    void createControls();
    void layOut();
    void Button1Click();
    void Button2Click();
    void showEntry(int index);
    void removeEntry(int index);
    void RemoveButtonClick();

    FacilityRoad& m_road;
    TFormi1& m_entryWindow;

    platform::Edit* Edit1;
    platform::Label* Label1;
    platform::Edit* Edit2;
    platform::Label* Label2;
    platform::Edit* Edit3;
    platform::Label* Label3;
    platform::Label* Label4;
    platform::ListBox* ListBox1;
    platform::Label* Label5;
    platform::Label* Label6;
    platform::Label* Label7;
    platform::ListBox* ListBox2;
    platform::Label* Label8;
    platform::ListBox* ListBox3;
    platform::Label* Label9;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::Button* RemoveButton;
};
