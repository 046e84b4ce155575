// АХОВ: window Formi1.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TFormi1 : public platform::Form {
public:
    explicit TFormi1(Application& app);

    platform::ListBox* ListBox1;
    platform::Label* Label1;
    platform::Edit* Edit1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Edit* Edit2;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Button* Button1;

private:
    Application& m_app;
};
