// Определение возможных потерь людей: window Fo.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TFo : public platform::Form {
public:
    explicit TFo(Application& app);

    platform::Label* Label1;
    platform::ListBox* ListBox1;
    platform::Label* Label2;
    platform::Edit* Edit1;
    platform::Button* Button1;

private:
    Application& m_app;
};
