// Results window Formrez: shows the results report in a text area that fills the window.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TFormrez : public platform::Form {
public:
    explicit TFormrez(Application& app);

    // Shows the report as written to the report file. The operator may edit it; edits go nowhere, and
    // the next report build replaces them.
    void showReport(const QStringList& lines);

private:
    platform::Memo* Memo1;
};
