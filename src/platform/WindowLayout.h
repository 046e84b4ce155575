// Layout helpers shared by the windows: result fields, unit labels, raised exponents, fonts and colours,
// and where a window opens.
#pragma once

#include <QColor>
#include <QPoint>
#include <QList>
#include <QRect>
#include <QFont>
#include <QString>

#include <initializer_list>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QSettings;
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
// Caption lines that read as one, set close together, one under the other.
QVBoxLayout* captionLines(std::initializer_list<QWidget*> lines);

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
// A font whose every character has one width: the system's fixed font where its letters truly share one
// width (some "monospace" fonts found through the system do not), otherwise the first such installed font.
QFont fixedWidthFont();

// Where each window was last, kept in settings by the window's name.
class WindowPlaces {
public:
    explicit WindowPlaces(QSettings& settings) : m_settings(settings) {}
    // The top left corner of the window's frame when it was last hidden; nothing when it never was.
    std::optional<QPoint> place(const QString& window) const;
    void remember(const QString& window, QPoint place);

private:
    QSettings& m_settings;
};

// Where a window of frame size `frame` opens beside its opener's frame `opener` on the screen area
// `screen`: to the right, else to the left, below or above, the first that fits on the screen and covers
// none of the frames `others` (the program's other windows on screen), else the first that fits; when none
// fits, kept on the screen, the place that covers least of the opener's buttons `openerButtons`, then least
// of the opener (its result fields rather than its buttons). Returns the frame's top left corner.
QPoint placeBeside(const QRect& opener, QSize frame, const QRect& screen, const QList<QRect>& others = {},
                   const QList<QRect>& openerButtons = {});

} // namespace platform
