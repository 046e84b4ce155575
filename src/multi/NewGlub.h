// Глубина зоны заражения при разрушении ХОО: window Formi.
#pragma once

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

private:
    Application& m_app;
};
