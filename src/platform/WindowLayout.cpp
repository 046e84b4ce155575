// Layout helpers shared by the windows: result fields, unit labels, raised exponents, fonts and colours,
// and where a window opens.
#include "platform/WindowLayout.h"

#include "platform/Controls.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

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

QVBoxLayout* captionLines(std::initializer_list<QWidget*> lines) {
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* line : lines)
        column->addWidget(line);
    return column;
}

namespace {

// The palette a field had before it was first shown stale, to give back when it is current again.
constexpr const char* currentPaletteProperty = "zarnCurrentPalette";
constexpr const char* atFaultProperty = "zarnAtFault";

} // namespace

void showStale(QWidget* field, bool stale) {
    QVariant current = field->property(currentPaletteProperty);
    if (!stale && !current.isValid())
        return;
    if (!current.isValid()) {
        current = QVariant::fromValue(field->palette());
        field->setProperty(currentPaletteProperty, current);
    }
    QPalette palette = current.value<QPalette>();
    if (stale) {
        // Disabled result fields keep their text colour as an active one; the grey must cover every state.
        const QColor grey = palette.color(QPalette::Disabled, QPalette::WindowText);
        // A field writes its text in Text, a label in WindowText.
        const QPalette::ColorRole role = qobject_cast<QLabel*>(field) ? QPalette::WindowText : QPalette::Text;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, grey);
    }
    field->setPalette(palette);
    QFont font = field->font();
    font.setItalic(stale);
    field->setFont(font);
    field->setToolTip(stale ? staleToolTip() : QString());
}

QString staleToolTip() {
    return QStringLiteral("Исходные данные изменены после расчёта");
}

// A style sheet of the field alone: the palette that result fields and stale marks set stays in force,
// since the sheet names no colour of the text or the background.
void frameAtFault(QWidget* field) {
    if (field->property(atFaultProperty).toBool())
        return;
    field->setProperty(atFaultProperty, true);
    field->setStyleSheet(QStringLiteral("border: 2px solid #d00000;"));
    const auto clear = [field] {
        field->setProperty(atFaultProperty, false);
        field->setStyleSheet(QString());
    };
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        QObject::connect(edit, &QLineEdit::textChanged, field, clear, Qt::SingleShotConnection);
    else if (auto* combo = qobject_cast<QComboBox*>(field))
        QObject::connect(combo, &QComboBox::editTextChanged, field, clear, Qt::SingleShotConnection);
}

bool isFramedAtFault(const QWidget* field) {
    return field->property(atFaultProperty).toBool();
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

namespace {

QString placeKey(const QString& window) {
    return QStringLiteral("places/") + window;
}

// `frame` moved the least that puts it on `screen`; its top left stays on the screen if it is larger.
QRect keptOnScreen(QRect frame, const QRect& screen) {
    frame.moveLeft(std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width())));
    frame.moveTop(std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height())));
    return frame;
}

} // namespace

std::optional<QPoint> WindowPlaces::place(const QString& window) const {
    const QVariant value = m_settings.value(placeKey(window));
    if (!value.canConvert<QPoint>() || !value.isValid())
        return std::nullopt;
    // A settings file may say anything: a place far beyond any screen is none, and the arithmetic on it
    // cannot overflow.
    constexpr int farthest = 1 << 20;
    const QPoint point = value.toPoint();
    if (point.x() > farthest || point.x() < -farthest || point.y() > farthest || point.y() < -farthest)
        return std::nullopt;
    return point;
}

void WindowPlaces::remember(const QString& window, QPoint place) {
    m_settings.setValue(placeKey(window), place);
}

QPoint placeBeside(const QRect& opener, QSize frame, const QRect& screen, const QList<QRect>& others,
                   const QList<QRect>& openerButtons) {
    // A gap, so that the opener's edge and shadow stay in sight.
    const int gap = 8;
    const QRect candidates[] = {
        QRect(QPoint(opener.right() + 1 + gap, opener.top()), frame),
        QRect(QPoint(opener.left() - gap - frame.width(), opener.top()), frame),
        QRect(QPoint(opener.left(), opener.bottom() + 1 + gap), frame),
        QRect(QPoint(opener.left(), opener.top() - gap - frame.height()), frame),
    };
    const auto coversAnother = [&others](const QRect& candidate) {
        for (const QRect& other : others)
            if (candidate.intersects(other))
                return true;
        return false;
    };
    for (const QRect& candidate : candidates)
        if (screen.contains(candidate) && !coversAnother(candidate))
            return candidate.topLeft();
    for (const QRect& candidate : candidates)
        if (screen.contains(candidate))
            return candidate.topLeft();
    const auto covered = [](const QRect& place, const QRect& covers) {
        const QRect cover = place.intersected(covers);
        return cover.isEmpty() ? qint64(0) : qint64(cover.width()) * cover.height();
    };
    // The sides kept on the screen, then the screen's corners.
    QList<QRect> places;
    for (const QRect& candidate : candidates)
        places << keptOnScreen(candidate, screen);
    for (const QPoint corner :
         {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()})
        places << keptOnScreen(QRect(corner, frame), screen);
    QRect best;
    std::pair<qint64, qint64> bestCover{-1, -1};
    for (const QRect& place : places) {
        qint64 buttons = 0;
        for (const QRect& button : openerButtons)
            buttons += covered(place, button);
        const std::pair<qint64, qint64> cover{buttons, covered(place, opener)};
        if (bestCover.first < 0 || cover < bestCover) {
            best = place;
            bestCover = cover;
        }
    }
    return best.topLeft();
}

namespace {

bool hasOneWidth(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W') &&
           metrics.horizontalAdvance(u'.') == metrics.horizontalAdvance(u'Ж');
}

} // namespace

QFont fixedWidthFont() {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (hasOneWidth(system))
        return system;
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "Courier New"}) {
        QFont font(QString::fromLatin1(family), system.pointSize());
        if (QFontInfo(font).family() == font.family() && hasOneWidth(font))
            return font;
    }
    return system;
}

} // namespace platform
