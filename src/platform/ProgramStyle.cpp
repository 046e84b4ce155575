// The program's style: the platform's own, with what it draws at start made no dearer than it must be.
#include "platform/ProgramStyle.h"

#include "platform/DeferredIcons.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace platform {
namespace {

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // Only the direction of the option or the widget matters for these icons, and it is kept here
        // rather than the option or the widget, which are gone by the time the icon is drawn.
        const Qt::LayoutDirection direction =
            option != nullptr
                ? option->direction
                : (widget != nullptr ? widget->layoutDirection() : QGuiApplication::layoutDirection());
        const QPointer<QStyle> base = baseStyle();
        return deferredIcon([base, icon, direction] {
            if (base == nullptr)
                return QIcon();
            QStyleOption directed;
            directed.direction = direction;
            return base->standardIcon(icon, &directed);
        });
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Fusion shows a button's focus only once a key has moved it, yet keys its cached bevel by the
        // whole state: the focused button of a window just shown would be drawn anew, three antialiased
        // rounded rectangles the size of the button, only to look like the others.
        if (element == PE_PanelButtonCommand && option != nullptr && isFusion() &&
            (option->state & State_HasFocus) && !(option->state & State_KeyboardFocusChange)) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton unfocused(*button);
                unfocused.state &= ~State_HasFocus;
                QProxyStyle::drawPrimitive(element, &unfocused, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    bool isFusion() const { return baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0; }
};

} // namespace

void installProgramStyle() {
    // Asking the application for its style would make the default one only to replace it.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QApplication::setStyle(new ProgramStyle);
}

} // namespace platform
