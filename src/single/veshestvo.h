// Other-substance window Form21: the seven properties of a substance outside the catalogue.
//
// The window keeps no values of its own: the equivalent-quantity window reads its fields at each
// calculation with "Другое вещество" and builds the substance's row from them. Its button only lets the
// window close when all seven texts are numbers.
#pragma once

#include "calc/catalogue.h"
#include "calc/messages.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "roads/FieldNames.h"

#include <utility>
#include <vector>

class TForm21 : public platform::Form {
    Q_OBJECT

public:
    explicit TForm21(platform::Dialogs& dialogs);

    // A substance outside the catalogue is described anew each time it is chosen: the fields are emptied
    // and the window shown.
    void describeAnew();

    // The field of each property with the message that names it as missing, in the order of the window. A
    // property left empty refuses the calculation: taken as 1 in silence it would give a wrong quantity.
    std::vector<std::pair<calc::Message, QWidget*>> missingFields() const;
    // The field of a property; none for a field that is not one of this window.
    QWidget* propertyField(field_names::Field property);

    // The seven fields as typed now, in their order in the window.
    QStringList texts() const;

signals:
    // One of the fields changed.
    void textsChanged();

private:
    void layOut();
    void Button1Click();

    platform::Edit* Edit1;
    platform::Edit* Edit2;
    platform::Edit* Edit3;
    platform::Edit* Edit4;
    platform::Edit* Edit5;
    platform::Edit* Edit6;
    platform::Edit* Edit7;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Label* Label6;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Label* Label9;
    platform::Label* Label10;
    platform::Label* Label11;
    platform::Label* Label12;
    platform::Label* Label13;
    platform::Label* Label14;
    platform::Button* Button1;
};
