// Ввод параметров вещества: window Form21.
#include "substance/veshestvo.h"

#include "app/Application.h"

#include <QVBoxLayout>

// Builds the window where the operator describes a substance outside the catalogue, stacking its
// widgets in one column. It does no parsing or checking itself: TForm2 empties the seven fields
// when that substance is chosen, and on calculation writes "1" into those still empty and parses
// them into a SubstanceRow.
TForm21::TForm21(Application& app)
    : Form(app.dialogs(), "Form21", QStringLiteral("Ввод параметров вещества"), QSize(435, 300)), m_app(app) {
    auto* layout = new QVBoxLayout(this);
    // TForm2 reads the fields by member, so their meaning is fixed there: Edit1 is heat capacity,
    // Edit2 temperature difference, Edit3 heat of evaporation, Edit4 vapour pressure, Edit5
    // molecular weight.
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Edit3 = make<platform::Edit>("Edit3"));
    layout->addWidget(Edit4 = make<platform::Edit>("Edit4"));
    layout->addWidget(Edit5 = make<platform::Edit>("Edit5"));
    // The toxodose ratio, parsed before the other six, so a bad text here is the one reported
    // first.
    layout->addWidget(Edit6 = make<platform::Edit>("Edit6"));
    // The density.
    layout->addWidget(Edit7 = make<platform::Edit>("Edit7"));
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Label3 = make<platform::Label>("Label3"));
    layout->addWidget(Label4 = make<platform::Label>("Label4"));
    layout->addWidget(Label5 = make<platform::Label>("Label5"));
    layout->addWidget(Label6 = make<platform::Label>("Label6"));
    layout->addWidget(Label7 = make<platform::Label>("Label7"));
    layout->addWidget(Label8 = make<platform::Label>("Label8"));
    layout->addWidget(Label9 = make<platform::Label>("Label9"));
    layout->addWidget(Label10 = make<platform::Label>("Label10"));
    layout->addWidget(Label11 = make<platform::Label>("Label11"));
    layout->addWidget(Label12 = make<platform::Label>("Label12"));
    layout->addWidget(Label13 = make<platform::Label>("Label13"));
    layout->addWidget(Label14 = make<platform::Label>("Label14"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
}
