// Losses window Fo: the possible losses of people by where they are and their provision with gas masks,
// written into the losses fields of both hubs.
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
    void Button1Click();

    Application& m_app;

    // Working values of the calculation, kept from one click to the next.
    float m_provision = 0; // p, %
    float m_loss = 0;      // L, %
    int m_position = 0;    // where the people are, ListBox1
    bool m_inputError = false;
};
