// Глубина зоны заражения при разрушении ХОО: window Formi.
#include "multi/NewGlub.h"

#include "app/Application.h"

#include <QVBoxLayout>

TFormi::TFormi(Application& app)
    : Form(app.dialogs(), "Formi", QStringLiteral("Глубина зоны заражения при разрушении ХОО"),
           QSize(582, 253)),
      m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Edit3 = make<platform::Edit>("Edit3"));
    layout->addWidget(Label3 = make<platform::Label>("Label3"));
    layout->addWidget(Label4 = make<platform::Label>("Label4"));
    layout->addWidget(ListBox1 = make<platform::ListBox>("ListBox1"));
    layout->addWidget(Label5 = make<platform::Label>("Label5"));
    layout->addWidget(Label6 = make<platform::Label>("Label6"));
    layout->addWidget(Label7 = make<platform::Label>("Label7"));
    layout->addWidget(ListBox2 = make<platform::ListBox>("ListBox2"));
    layout->addWidget(Label8 = make<platform::Label>("Label8"));
    layout->addWidget(ListBox3 = make<platform::ListBox>("ListBox3"));
    layout->addWidget(Label9 = make<platform::Label>("Label9"));
    layout->addWidget(Edit5 = make<platform::Edit>("Edit5"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
    layout->addWidget(Button2 = make<platform::Button>("Button2"));
}
