// Substance entry Formi1: each "Ok." adds one substance of the destroyed facility to the running total.
//
// An entry takes the weather of Formi at the moment it is made and runs the facility road's entry step: the
// road adds the term to the total of every entry since the program started, and the hub and Formi show the
// new depth and the substance. An entry with input that cannot be used is refused whole: it adds nothing and
// the window stays open for the operator to correct it.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"
#include "roads/FacilityRoad.h"
#include "shared/FieldAtFault.h"

#include <functional>

class TFormi1 : public platform::Form {
public:
    // The destruction window's weather as typed at the moment of an entry.
    using WeatherSource = std::function<FacilityRoad::WeatherTexts()>;

    TFormi1(platform::Dialogs& dialogs, FacilityRoad& road, WeatherSource weather);
    // The fields of the weather the entry reads, for the field at fault of a refused entry.
    void setWeatherFaultFields(FaultFields fields) { m_weatherFields = std::move(fields); }

    // The amount as typed now.
    QString amountText() const;

private:
    void layOut();
    void Button1Click();

    FacilityRoad& m_road;
    WeatherSource m_weather;
    FaultFields m_weatherFields;

    platform::ListBox* ListBox1;
    platform::Label* Label1;
    platform::Edit* Edit1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Edit* Edit2;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Button* Button1;
};
