// Icons read from their files the first time they are drawn, so that start-up does not read them.
#include "platform/DeferredIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace platform {
namespace {

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<std::function<QIcon()>> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return m_icon && m_icon->isNull(); }
    QString key() const override { return QStringLiteral("zarn-deferred"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(m_make);
        copy->m_icon = m_icon;
        return copy;
    }

private:
    const QIcon& icon() {
        if (!m_icon)
            m_icon = (*m_make)();
        return *m_icon;
    }

    std::shared_ptr<std::function<QIcon()>> m_make;
    std::optional<QIcon> m_icon;
};

class DeferredIconStyle : public QProxyStyle {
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
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::make_shared<std::function<QIcon()>>(std::move(make))));
}

void installDeferredIconStyle() {
    // Asking the application for its style would make the default one only to replace it.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QApplication::setStyle(new DeferredIconStyle);
}

} // namespace platform
