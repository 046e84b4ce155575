// Определение площади химического заражения: window Form7.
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
    Application& m_app;
};
