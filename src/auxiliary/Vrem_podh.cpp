// Определение площади химического заражения: window Form7.
#include "auxiliary/Vrem_podh.h"

#include "app/Application.h"

#include <QVBoxLayout>

// The base is built before `m_app`, so the dialogs come from the parameter `app`. Only a reference
// is kept, so the application must outlive the window.
TForm7::TForm7(Application& app)
    : Form(app.dialogs(), "Form7", QStringLiteral("Определение площади химического заражения"),
           QSize(453, 177)),
      m_app(app) {
    // Constructed on `this`, the layout becomes the window's own and stacks the controls in the
    // order they are added, from Edit1 at the top to Button2 at the bottom.
    auto* layout = new QVBoxLayout(this);
    // The assignment inside the argument sets the member before addWidget receives it; the header
    // gives these pointers no initial value, so none may be read above its own line.
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Label4 = make<platform::Label>("Label4"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Label5 = make<platform::Label>("Label5"));
    layout->addWidget(Edit3 = make<platform::Edit>("Edit3"));
    layout->addWidget(Label6 = make<platform::Label>("Label6"));
    layout->addWidget(ListBox1 = make<platform::ListBox>("ListBox1"));
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Label3 = make<platform::Label>("Label3"));
    layout->addWidget(Panel1 = make<platform::Panel>("Panel1"));
    layout->addWidget(Label7 = make<platform::Label>("Label7"));
    layout->addWidget(Label8 = make<platform::Label>("Label8"));
    layout->addWidget(Label9 = make<platform::Label>("Label9"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
    layout->addWidget(Edit4 = make<platform::Edit>("Edit4"));
    layout->addWidget(Button2 = make<platform::Button>("Button2"));
}
