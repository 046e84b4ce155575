// Определение эквивалентного количества вещества: window Form2.
#include "substance/Kol_har.h"

#include "app/Application.h"

#include <QVBoxLayout>

TForm2::TForm2(Application& app)
    : Form(app.dialogs(), "Form2", QStringLiteral("Определение эквивалентного количества вещества"),
           QSize(546, 384)),
      m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1 = make<platform::ListBox>("ListBox1"));
    layout->addWidget(Label4 = make<platform::Label>("Label4"));
    layout->addWidget(Label5 = make<platform::Label>("Label5"));
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Label3 = make<platform::Label>("Label3"));
    layout->addWidget(Edit4 = make<platform::Edit>("Edit4"));
    layout->addWidget(Label16 = make<platform::Label>("Label16"));
    layout->addWidget(Label24 = make<platform::Label>("Label24"));
    layout->addWidget(Edit6 = make<platform::Edit>("Edit6"));
    layout->addWidget(Label18 = make<platform::Label>("Label18"));
    layout->addWidget(Label19 = make<platform::Label>("Label19"));
    layout->addWidget(Edit7 = make<platform::Edit>("Edit7"));
    layout->addWidget(Label20 = make<platform::Label>("Label20"));
    layout->addWidget(Label21 = make<platform::Label>("Label21"));
    layout->addWidget(ComboBox1 = make<platform::ComboBox>("ComboBox1"));
    layout->addWidget(Label6 = make<platform::Label>("Label6"));
    layout->addWidget(ComboBox2 = make<platform::ComboBox>("ComboBox2"));
    layout->addWidget(Label7 = make<platform::Label>("Label7"));
    layout->addWidget(CheckBox1 = make<platform::CheckBox>("CheckBox1"));
    layout->addWidget(Panel1 = make<platform::Panel>("Panel1"));
    layout->addWidget(Label8 = make<platform::Label>("Label8"));
    layout->addWidget(Label9 = make<platform::Label>("Label9"));
    layout->addWidget(Label10 = make<platform::Label>("Label10"));
    layout->addWidget(Label11 = make<platform::Label>("Label11"));
    layout->addWidget(Label12 = make<platform::Label>("Label12"));
    layout->addWidget(Panel2 = make<platform::Panel>("Panel2"));
    layout->addWidget(Label14 = make<platform::Label>("Label14"));
    layout->addWidget(Label15 = make<platform::Label>("Label15"));
    layout->addWidget(Edit3 = make<platform::Edit>("Edit3"));
    layout->addWidget(Label22 = make<platform::Label>("Label22"));
    layout->addWidget(Edit8 = make<platform::Edit>("Edit8"));
    layout->addWidget(Label23 = make<platform::Label>("Label23"));
    layout->addWidget(Label17 = make<platform::Label>("Label17"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
    layout->addWidget(Button2 = make<platform::Button>("Button2"));
}
