// Icons read from their files the first time they are drawn, so that start-up does not read them.
#include "platform/DeferredIcons.h"

#include <QIconEngine>

#include <memory>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Puts off making an icon until something first needs its picture. deferredIcon wraps the maker in
// an engine that the returned QIcon owns; requests to paint, for sizes, pixmaps or the name go
// through icon(), which runs the maker on first use and keeps the result.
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
    // Does not go through icon(), since a mere null check would then run the maker.
    bool isNull() override { return m_icon && m_icon->isNull(); }
    QString key() const override { return QStringLiteral("zarn-deferred"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(m_make);
        // A copy taken after first use carries the made icon; one taken before it makes its own,
        // so the shared maker may run once per engine.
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

} // namespace

QIcon deferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::make_shared<std::function<QIcon()>>(std::move(make))));
}

} // namespace platform
