// Other-substance window Form21: the seven properties of a substance outside the catalogue.
#include "single/veshestvo.h"

#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/OtherSubstance.h"
#include "roads/Refusals.h"
#include "text/Errors.h"
#include "text/NumberText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using platform::Edit;
using platform::Label;

namespace {

// Keeps a raised mark at its place in the host label's caption.
class MarkPlacer : public QObject {
public:
    // The host label is the parent, so it owns the placer and deletes it together with itself. The
    // position is an index into the host's text: the mark ends where the character at that index
    // begins.
    MarkPlacer(QLabel* host, QLabel* mark, int position)
        : QObject(host), m_host(host), m_mark(mark), m_position(position) {
        host->installEventFilter(this);
    }

    // Measured when the window is first laid out, not when it is created hidden at start-up.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Polish comes before the widget is first shown, once its font is settled. A mark font 12
        // pixels high gives a top margin of 4.
        if (watched == m_host && event->type() == QEvent::Polish)
            // The host leaves room above its text for the mark.
            m_host->setContentsMargins(0, QFontMetrics(m_mark->font()).height() / 3, 0, 0);
        // These events can shift the caption or change its width. A change of the host's text is
        // not among them, and the stored position would not follow it, so the caption has to stay
        // fixed.
        if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                  event->type() == QEvent::FontChange))
            place();
        // The event is only observed; the base class returns false, so the host still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        const QFontMetrics hostMetrics(m_host->font());
        // The mark takes its final size first, because its width enters the calculation of x.
        m_mark->adjustSize();
        const QRect text = m_host->contentsRect();
        // The mark's right edge meets the start of the character at the stored position, with one
        // pixel of overlap. With the text starting at 0, 200 pixels of caption before that
        // character and a mark 6 pixels wide, x is 195. This counts on a caption in one line,
        // aligned to the left.
        const int x = text.left() + hostMetrics.horizontalAdvance(m_host->text().left(m_position)) -
                      m_mark->width() + 1;
        // The caption is taken as vertically centred within the margins: with a contents top of 4,
        // a contents height of 20 and a font height of 16, the line starts at 6. The mark shares
        // that top edge, and its smaller font makes it look raised.
        const int textTop = text.top() + (text.height() - hostMetrics.height()) / 2;
        m_mark->move(x, textTop);
        m_mark->raise();
    }

    QLabel* m_host;
    QLabel* m_mark;
    int m_position;
};

// Sets the small raised `mark` ("о" for the degree sign) into the caption of `host`, just before the
// last `before` ("С"), over the blanks the caption leaves for it.
void raiseMarkBefore(QLabel* host, QLabel* mark, QChar before) {
    // The size is scaled in points, so a 10 point caption gets a 7 point mark. The host's font has
    // to be sized in points, as pointSizeF returns -1 for a font set in pixels.
    QFont font = host->font();
    font.setPointSizeF(font.pointSizeF() * 0.7);
    mark->setFont(font);
    // As a child of the host, the mark moves with it and is placed in the host's own coordinates,
    // which place() relies on.
    mark->setParent(host);
    // The placer is not stored because the host owns it. In "ёмкости   , С" the last "С" has index
    // 12, so the width of the 12 characters before it sets the place. The letter searched for must
    // be the very character used in the caption, as Latin and Cyrillic look-alikes differ.
    new MarkPlacer(host, mark, static_cast<int>(host->text().lastIndexOf(before)));
}

} // namespace

TForm21::TForm21(platform::Dialogs& dialogs)
    : Form(dialogs, "Form21", QStringLiteral("Ввод параметров вещества"), QSize(435, 300)) {
    Edit1 = make<Edit>("Edit1");
    Label1 = make<Label>("Label1", QStringLiteral("Удельная теплоёмкость жидкого АХОВ   ,кДж/кг*  С"));
    Label6 = make<Label>("Label6", QStringLiteral("о"));
    Edit2 = make<Edit>("Edit2");
    Label2 = make<Label>("Label2", QStringLiteral("Разница температур жидкого АХОВ до и после разрушения"));
    Label7 = make<Label>("Label7", QStringLiteral("ёмкости   , С"));
    Label8 = make<Label>("Label8", QStringLiteral("о"));
    Edit3 = make<Edit>("Edit3");
    Label3 = make<Label>("Label3", QStringLiteral("Удельная теплота испарения жидкого АХОВ при"));
    Label9 = make<Label>("Label9", QStringLiteral("температуре испарения ,   кДж/кг"));
    Edit4 = make<Edit>("Edit4");
    Label4 = make<Label>("Label4", QStringLiteral("Давление насыщенного пара вещества при заданной"));
    Label10 = make<Label>("Label10", QStringLiteral("температуре ,    мм.рт.ст"));
    Edit5 = make<Edit>("Edit5");
    Label5 = make<Label>("Label5", QStringLiteral("Молекулярный вес вещества"));
    Edit6 = make<Edit>("Edit6");
    Label11 =
        make<Label>("Label11", QStringLiteral("Отношение пороговой токсодозы хлора к пороговой токсодозе"));
    Label12 = make<Label>("Label12", QStringLiteral("вводимого вещества"));
    Edit7 = make<Edit>("Edit7");
    Label13 = make<Label>("Label13", QStringLiteral("Плотность АХОВ ,    т/м"));
    Label14 = make<Label>("Label14", QStringLiteral("з"));
    Button1 = make<platform::Button>("Button1", QStringLiteral("Закрыть"));
    setDefaultButton(Button1);

    for (Edit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        platform::makeInputField(field);
    // The names a message gives the fields.
    int property = 0;
    // The counter runs from 0 to 6 along the list, so Edit1 gets property 0 and Edit7 property 6.
    // The order of the fields here has to match the order of otherProperty.
    for (Edit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        field->setAccessibleName(field_names::name(field_names::otherProperty(property++)));
    // Label6 and Label8 become children of their captions here and are therefore left out of
    // layOut; adding them to the grid would take them away from their hosts.
    raiseMarkBefore(Label1, Label6, u'С');
    raiseMarkBefore(Label7, Label8, u'С');
    platform::makeExponentLabel(Label14);
    platform::setBold(Label14, false);
    layOut();
    on(Button1, &QPushButton::clicked, &TForm21::Button1Click);
    // The signal follows changes made by the program as well as typing, so emptying the fields in
    // describeAnew also reports them.
    for (Edit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        on(field, &QLineEdit::textChanged, [this] { emit textsChanged(); });
}

// The list has seven entries even when fields are empty, and nothing is parsed or trimmed here.
// Entry i belongs to property i, so a reader can rely on the position.
QStringList TForm21::texts() const {
    QStringList out;
    for (const Edit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        out << field->text();
    return out;
}

void TForm21::layOut() {
    // Each field with its description to the right, some descriptions in two lines.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // A field and its description share a row; the increment sits in the second call of each pair.
    // The fields take rows 0 to 6, the gap row 7 and the button row 8, which leaves the empty row
    // 9 to absorb spare height.
    int row = 0;
    grid->addWidget(Edit1, row, 0);
    grid->addWidget(Label1, row++, 1);
    grid->addWidget(Edit2, row, 0);
    grid->addLayout(platform::captionLines({Label2, Label7}), row++, 1);
    grid->addWidget(Edit3, row, 0);
    grid->addLayout(platform::captionLines({Label3, Label9}), row++, 1);
    grid->addWidget(Edit4, row, 0);
    grid->addLayout(platform::captionLines({Label4, Label10}), row++, 1);
    grid->addWidget(Edit5, row, 0);
    grid->addWidget(Label5, row++, 1);
    grid->addWidget(Edit6, row, 0);
    grid->addLayout(platform::captionLines({Label11, Label12}), row++, 1);
    grid->addWidget(Edit7, row, 0);
    grid->addLayout(platform::unitCell(Label13, Label14), row++, 1);
    grid->setRowMinimumHeight(row++, 4);
    grid->addWidget(Button1, row++, 0, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

// The fields are emptied before the window appears, so the values of the previous substance are
// not seen. QLineEdit emits textChanged only for a real change, so a field that is already empty
// sends nothing.
void TForm21::describeAnew() {
    for (Edit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        field->setText(QString());
    Show();
}

std::vector<std::pair<calc::Message, QWidget*>> TForm21::missingFields() const {
    using calc::Message;
    // The pairs follow the order of the window, so a caller that goes through them from the start
    // meets the topmost field first.
    return {{Message::NoHeatCapacity, Edit1},
            {Message::NoTemperatureDifference, Edit2},
            {Message::NoHeatOfEvaporation, Edit3},
            {Message::NoVapourPressure, Edit4},
            {Message::NoMolecularWeight, Edit5},
            {Message::NoToxodoseRatio, Edit6},
            {Message::NoDensity, Edit7}};
}

QWidget* TForm21::propertyField(field_names::Field property) {
    // The array repeats the order used for the accessible names: a property equal to
    // otherProperty(2) gives Edit3. otherSubstanceFieldCount must not exceed the seven entries, or
    // the loop would read past the array.
    Edit* const fields[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7};
    for (int i = 0; i < otherSubstanceFieldCount; ++i)
        if (field_names::otherProperty(i) == property)
            return fields[i];
    // A property that belongs to no field here gives null, which the caller has to check before
    // using the result.
    return nullptr;
}

// Only checks that the seven texts are numbers; any value, also zero or negative, passes.
void TForm21::Button1Click() {
    // The parsed values are dropped, since only the exception matters. The first text that fails
    // ends the loop, so there is one message however many fields are wrong, and the window stays
    // open with the texts as typed.
    try {
        for (Edit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
            text::parseNumber(field->text());
    } catch (const text::ConversionError&) {
        dialogs().showError(messageText(calc::Message::BadInput));
        return;
    }
    close();
}
