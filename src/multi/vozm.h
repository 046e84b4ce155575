// Расчёт параметров для нескольких веществ: window Form01.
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
    Application& m_app;
};
