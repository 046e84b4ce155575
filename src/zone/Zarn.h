// Single-substance hub Form1: the steps of the single-substance road, one row per step.
//
// The hub computes nothing of its own but runs the depth, area and duration calculations of src/calc on
// the inputs of the equivalent-quantity window Form2, and opens the windows of the other steps, which
// write their results back into its fields.
#pragma once

#include "calc/depth.h"
#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TForm1 : public platform::Form {
public:
    explicit TForm1(Application& app);

    platform::Button* Button2;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Edit* Edit1;
    platform::Label* Label9;
    platform::Edit* Edit2;
    platform::Label* Label10;
    platform::Button* Button4;
    platform::Label* Label23;
    platform::Edit* Edit3;
    platform::Label* Label11;
    platform::Label* Label21;
    platform::Edit* Edit12;
    platform::Label* Label19;
    platform::Label* Label22;
    platform::Edit* Edit13;
    platform::Label* Label20;
    platform::Button* Button6;
    platform::Edit* Edit4;
    platform::Label* Label12;
    platform::Label* Label13;
    platform::Button* Button5;
    platform::Edit* Edit8;
    platform::Label* Label16;
    platform::Label* Label17;
    platform::Button* Button7;
    platform::Edit* Edit5;
    platform::Label* Label2;
    platform::Edit* Edit9;
    platform::Label* Label3;
    platform::Button* Button3;
    platform::Edit* Edit6;
    platform::Label* Label5;
    platform::Edit* Edit10;
    platform::Label* Label6;
    platform::Button* Button8;
    platform::Edit* Edit11;
    platform::Label* Label18;
    platform::Label* Label1;
    platform::Label* Label4;
    platform::Button* Button10;
    platform::Edit* Edit7;
    platform::Label* Label14;
    platform::Label* Label15;
    platform::Button* Button1;

private:
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Button2Click();
    void Button4Click();
    void Button6Click();
    void Button5Click();
    void Button7Click();
    void Button3Click();
    void Button8Click();
    void Button10Click();
    void Button1Click();

    void applyRuleA();
    bool readDurationInputs();

    Application& m_app;

    // Working values of the depth, area and duration steps, zero at start, each kept from its last
    // calculation.
    calc::ZoneDepth m_depth;
    float m_actualArea = 0;
    float m_sectorAngle = 0;
    float m_possibleArea = 0;
    float m_windSpeed = 0;
    float m_temperature = 0;
    float m_thickness = 0;
    float m_duration = 0;
};
