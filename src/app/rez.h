// Results window Formrez: shows the results report in a read-only text area that fills the window.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TFormrez : public platform::Form {
public:
    explicit TFormrez(Application& app);

    // Shows the report as written to the report file; the operator reads and copies it, and the next report
    // build replaces it.
    void showReport(const QStringList& lines);

private:
    platform::Memo* Memo1;
};
