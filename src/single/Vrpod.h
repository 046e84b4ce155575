// Approach-time window Forma: the time in which the contaminated air reaches an object at a given
// distance, written into the hub as whole hours and minutes.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class SingleRoad;
class TForm2;

class TForma : public platform::Form {
public:
    // The time is made with the wind typed in `conditions` at the moment of the click.
    TForma(platform::Dialogs& dialogs, SingleRoad& road, const TForm2& conditions);

private:
    void layOut();
    void Button1Click();

    SingleRoad& m_road;
    const TForm2& m_conditions;

    platform::Label* Label5;
    platform::Edit* Edit2;
    platform::Button* Button1;
};
