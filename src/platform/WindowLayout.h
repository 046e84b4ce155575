// Layout helpers shared by the windows: result fields, unit labels, raised exponents, fonts and colours.
#pragma once

#include <QColor>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {

class Edit;

// An output field: disabled (only handlers write it) and wide enough for 15 significant digits.
void makeResultField(Edit* field);
// An input field wide enough for an ordinary number.
void makeInputField(Edit* field);
// Wide enough for a 15-digit result with its sign and point.
constexpr int resultDigits = 18;
// A bold unit label ("км", "%", ",т").
void makeUnitLabel(QLabel* label);
// A small raised label standing for an exponent or a degree sign ("2", "о", "з").
void makeExponentLabel(QLabel* label);
// A unit with its raised exponent, side by side ("км" and "2" read as km²).
QHBoxLayout* unitCell(QLabel* unit, QLabel* exponent);

// A result whose inputs changed after it was computed: greyed, in italics, with a tooltip saying so; the
// value itself stays. `stale` false gives the field back its look as a current result.
void showStale(QWidget* field, bool stale);
// The tooltip of a stale result.
QString staleToolTip();
// The field a refusal names: framed in red until its text changes. A line edit or an editable combo box.
void frameAtFault(QWidget* field);
// Whether `field` is framed as the field at fault.
bool isFramedAtFault(const QWidget* field);

void setBold(QWidget* widget, bool bold = true);
void setPixelFont(QWidget* widget, int pixels);
void setTextColor(QWidget* widget, const QColor& color);

} // namespace platform
