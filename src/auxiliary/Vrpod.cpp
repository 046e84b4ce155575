// Определение времени подхода: window Forma.
#include "auxiliary/Vrpod.h"

#include "app/Application.h"

#include <QVBoxLayout>

TForma::TForma(Application& app)
    : Form(app.dialogs(), "Forma", QStringLiteral("Определение времени подхода"), QSize(382, 180)),
      m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5 = make<platform::Label>("Label5"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
}
