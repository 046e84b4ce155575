// Определение возможных потерь людей: window Fo.
#include "auxiliary/Potery.h"

#include "app/Application.h"

#include <QVBoxLayout>

TFo::TFo(Application& app)
    : Form(app.dialogs(), "Fo", QStringLiteral("Определение возможных потерь людей"), QSize(294, 194)),
      m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(ListBox1 = make<platform::ListBox>("ListBox1"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
}
