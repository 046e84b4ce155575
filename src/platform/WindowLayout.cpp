// Layout helpers shared by the windows: result fields, unit labels, raised exponents, fonts and colours,
// and where a window opens.
#include "platform/WindowLayout.h"

#include "platform/Controls.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include <algorithm>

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
    return value.toPoint();
}

void WindowPlaces::remember(const QString& window, QPoint place) {
    m_settings.setValue(placeKey(window), place);
}

QPoint placeBeside(const QRect& opener, QSize frame, const QRect& screen) {
    // A gap, so that the opener's edge and shadow stay in sight.
    const int gap = 8;
    const QRect candidates[] = {
        QRect(QPoint(opener.right() + 1 + gap, opener.top()), frame),
        QRect(QPoint(opener.left() - gap - frame.width(), opener.top()), frame),
        QRect(QPoint(opener.left(), opener.bottom() + 1 + gap), frame),
        QRect(QPoint(opener.left(), opener.top() - gap - frame.height()), frame),
    };
    for (const QRect& candidate : candidates)
        if (screen.contains(candidate))
            return candidate.topLeft();
    QRect best;
    qint64 bestCover = -1;
    for (const QRect& candidate : candidates) {
        const QRect kept = keptOnScreen(candidate, screen);
        const QRect cover = kept.intersected(opener);
        const qint64 area = cover.isEmpty() ? 0 : qint64(cover.width()) * cover.height();
        if (bestCover < 0 || area < bestCover) {
            best = kept;
            bestCover = area;
        }
    }
    return best.topLeft();
}

} // namespace platform
