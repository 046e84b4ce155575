// Multi-substance hub Form01: the steps of the forecast for a destroyed facility with several substances.
//
// The hub's Edit1 holds the depth of the zone that the substance entries (Formi1) compute from their
// running total; the hub computes the two areas from that depth and the weather of Formi, and opens the
// destruction window and the losses window, which write their results back into its fields.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TForm01 : public platform::Form {
public:
    explicit TForm01(Application& app);

    platform::Button* Button1;
    platform::Edit* Edit1;
    platform::Label* Label1;
    platform::Button* Button5;
    platform::Edit* Edit4;
    platform::Label* Label2;
    platform::Label* Label4;
    platform::Button* Button2;
    platform::Edit* Edit2;
    platform::Label* Label3;
    platform::Label* Label5;
    platform::Button* Button3;
    platform::Edit* Edit3;
    platform::Label* Label6;
    platform::Button* Button4;

private:
    void Edit1Change();
    void Button1Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    Application& m_app;

    // Area of possible contamination.
    float m_possibleDepth = 0;
    float m_windSpeed = 0;
    float m_angle = 0;
    float m_possibleArea = 0;
    // Area of actual contamination.
    float m_k8 = 0;
    float m_hours = 0;
    float m_actualDepth = 0;
    float m_actualArea = 0;
};
