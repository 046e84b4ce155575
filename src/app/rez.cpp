// Results window Formrez: shows the results report in a read-only text area that fills the window.
#include "app/rez.h"

#include "app/Application.h"

#include <QFontDatabase>
#include <QVBoxLayout>

TFormrez::TFormrez(Application& app)
    : Form(app.dialogs(), "Formrez", QStringLiteral("Результаты вычислений"), QSize(449, 314)) {
    // The memo wraps long lines at its width and scrolls down a report taller than the window; its
    // fixed-width font keeps the report's indented heading and columns as they are in the file.
    Memo1 = make<platform::Memo>("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setMinimumSize(441, 281);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TFormrez::showReport(const QStringList& lines) {
    Memo1->setLines(lines);
}
