// АХОВ: window Formi1.
#include "multi/NewGlub1.h"

#include "app/Application.h"

#include <QVBoxLayout>

TFormi1::TFormi1(Application& app)
    : Form(app.dialogs(), "Formi1", QStringLiteral("АХОВ"), QSize(329, 276)), m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1 = make<platform::ListBox>("ListBox1"));
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Label3 = make<platform::Label>("Label3"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Label4 = make<platform::Label>("Label4"));
    layout->addWidget(Label5 = make<platform::Label>("Label5"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
}
