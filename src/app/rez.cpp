// Results window Formrez: shows the results report in a text area that fills the window.
#include "app/rez.h"

#include "app/Application.h"

#include <QVBoxLayout>

TFormrez::TFormrez(Application& app)
    : Form(app.dialogs(), "Formrez", QStringLiteral("Результаты вычислений"), QSize(449, 314)) {
    // The memo wraps long lines at its width and has no scroll bars.
    Memo1 = make<platform::Memo>("Memo1");
    Memo1->setMinimumSize(441, 281);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TFormrez::showReport(const QStringList& lines) {
    Memo1->setLines(lines);
}
