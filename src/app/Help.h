// Help window Formhelp: the operator's guide to the program, opened by F1 in any window.
#pragma once

#include "platform/Form.h"

#include <QTextBrowser>

class TFormhelp : public platform::Form {
public:
    explicit TFormhelp(platform::Dialogs& dialogs);

    // Shows the guide at its section `anchor`.
    void showSection(const QString& anchor);

    // The guide, compiled into the program; its links lead within it.
    QTextBrowser* HelpText;

protected:
    void showEvent(QShowEvent* event) override;
};
