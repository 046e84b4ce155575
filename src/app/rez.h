// Результаты вычислений: window Formrez.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TFormrez : public platform::Form {
public:
    explicit TFormrez(Application& app);

    platform::Memo* Memo1;

private:
    Application& m_app;
};
