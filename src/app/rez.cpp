// Результаты вычислений: window Formrez.
#include "app/rez.h"

#include "app/Application.h"

#include <QVBoxLayout>

TFormrez::TFormrez(Application& app)
    : Form(app.dialogs(), "Formrez", QStringLiteral("Результаты вычислений"), QSize(449, 314)), m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1 = make<platform::Memo>("Memo1"));
}
