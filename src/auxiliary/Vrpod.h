// Approach-time window Forma: the time in which the contaminated air reaches an object at a given
// distance, written into the hub as whole hours and minutes.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TForma : public platform::Form {
public:
    explicit TForma(Application& app);

    platform::Label* Label5;
    platform::Edit* Edit2;
    platform::Button* Button1;

private:
    void Button1Click();
    void writeTime();

    Application& m_app;

    // Working values of the calculation, kept from one click to the next.
    float m_windSpeed = 0;  // u, m/s
    float m_depth = 0;      // G, depth of the zone, km
    float m_distance = 0;   // R, km
    int m_windIndex = 0;    // i
    float m_frontSpeed = 0; // v, km/h
    float m_hours = 0;      // T, h
    bool m_outOfReach = false;
    bool m_inputError = false;
    bool m_readFailed = false;
};
