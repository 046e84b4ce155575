// Actual-area window Form7: the area of actual contamination from depth, time and stability class alone,
// for any substance; the result is copied into the hub's Edit7.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TForm7 : public platform::Form {
public:
    explicit TForm7(Application& app);

    platform::Edit* Edit1;
    platform::Label* Label4;
    platform::Edit* Edit2;
    platform::Label* Label5;
    platform::Edit* Edit3;
    platform::Label* Label6;
    platform::ListBox* ListBox1;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Panel* Panel1;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Label* Label9;
    platform::Button* Button1;
    platform::Edit* Edit4;
    platform::Button* Button2;

private:
    void ListBox1Click();
    void Button1Click();
    void Button2Click();

    Application& m_app;

    // Working values of the calculation, kept from one click to the next.
    float m_windSpeed = 0; // m/s; read and checked, but it takes no part in the area
    float m_hours = 0;     // N, time since the release, h
    float m_depth = 0;     // G, km
    float m_k = 0;         // stability coefficient
    float m_area = 0;      // S, km²
    int m_position = 0;    // selected class in ListBox1
    bool m_inputError = false;
};
