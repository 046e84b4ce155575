// Layout helpers shared by the windows: result fields, unit labels, raised exponents, fonts and colours.
#include "platform/WindowLayout.h"

#include "platform/Controls.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace platform {

void makeResultField(Edit* field) {
    field->setEnabled(false);
    // Disabled only so that the operator cannot type into it: the result itself must read as clearly as
    // any text, not in the greyed colour of a disabled control.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    field->setPalette(palette);
    field->setWidthInDigits(resultDigits);
}

void makeInputField(Edit* field) {
    field->setWidthInDigits(10);
}

void makeUnitLabel(QLabel* label) {
    setBold(label);
}

void makeExponentLabel(QLabel* label) {
    setBold(label);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.7);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QHBoxLayout* unitCell(QLabel* unit, QLabel* exponent) {
    auto* cell = new QHBoxLayout;
    cell->setSpacing(0);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(unit);
    cell->addWidget(exponent, 0, Qt::AlignTop);
    cell->addStretch();
    return cell;
}

void setBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void setPixelFont(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

} // namespace platform
