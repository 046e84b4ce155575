// Расчёт параметров для нескольких веществ: window Form01.
#include "multi/vozm.h"

#include "app/Application.h"

#include <QVBoxLayout>

TForm01::TForm01(Application& app)
    : Form(app.dialogs(), "Form01", QStringLiteral("Расчёт параметров для нескольких веществ"),
           QSize(536, 300)),
      m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(Button5 = make<platform::Button>("Button5"));
    layout->addWidget(Edit4 = make<platform::Edit>("Edit4"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Label4 = make<platform::Label>("Label4"));
    layout->addWidget(Button2 = make<platform::Button>("Button2"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Label3 = make<platform::Label>("Label3"));
    layout->addWidget(Label5 = make<platform::Label>("Label5"));
    layout->addWidget(Button3 = make<platform::Button>("Button3"));
    layout->addWidget(Edit3 = make<platform::Edit>("Edit3"));
    layout->addWidget(Label6 = make<platform::Label>("Label6"));
    layout->addWidget(Button4 = make<platform::Button>("Button4"));
}
