// About window FormAb: the program's title, its version and a picture of its own.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class TFormAb : public platform::Form {
public:
    explicit TFormAb(platform::Dialogs& dialogs);

    QLabel* Image1;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* VersionLabel; // "Версия 1.0": the version the program was built as
    platform::Button* Button1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
};
