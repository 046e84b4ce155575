// Self-check window Formcheck: the method's control examples run through the road steps, as a table.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

#include <QTableWidget>

class TFormcheck : public platform::Form {
public:
    explicit TFormcheck(platform::Dialogs& dialogs);

    // One line per checked value: example, value, expected, obtained, ok.
    QTableWidget* CheckTable;
    // "Пройдено: N, не пройдено: M".
    platform::Label* Label1;
    platform::Button* Button1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void Button1Click();
};
