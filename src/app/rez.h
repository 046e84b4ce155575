// Results window Formrez: shows the results report in a read-only text area that fills the window.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TFormrez : public platform::Form {
public:
    explicit TFormrez(Application& app);

    // The report as read back from the report file; the operator reads and copies it, and the next report
    // build replaces it.
    platform::Memo* Memo1;
};
