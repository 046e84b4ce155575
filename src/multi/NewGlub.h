// Destruction window Formi: the weather of a destroyed facility and the list of substances entered.
//
// The weather typed here applies to every substance entry (Formi1) and to the hub's areas, each of which
// reads it anew. "Расчёт" checks it; with a class chosen and substances entered it also brings the hub's
// depth up to date with the current weather.
#pragma once

#include "calc/depth.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TFormi : public platform::Form {
public:
    explicit TFormi(Application& app);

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
    platform::Edit* Edit5;
    platform::Button* Button1;
    platform::Button* Button2;

    // Writes the depth of the running total into the hub's Edit1; a depth that cannot be known is
    // reported and leaves the field empty, so that no depth of a smaller total stands as the current one.
    void showDepth(const calc::ZoneDepth& depth);

private:
    void Button1Click();
    void Button2Click();

    Application& m_app;

    // The weather last read by "Расчёт".
    float m_windSpeed = 0;
    float m_temperature = 0;
    float m_hours = 0;
    int m_inputError = 0;
};
