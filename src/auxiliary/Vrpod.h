// Определение времени подхода: window Forma.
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
    Application& m_app;
};
