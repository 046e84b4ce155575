// The zone drawing of the record window: the roads' pictures one above the other.
#include "app/zonedrawing_widget.h"

#include <QPainter>

#include <optional>

namespace zonedrawing {

namespace {

// Tells `problem` once the paint is over: a message box must not open inside a paint handler.
void tellAfterPaint(QWidget* widget, const TellMissingLibrary& tell, const std::optional<QString>& problem) {
    // An empty `tell` is tested here because calling an empty std::function throws. The queued
    // call holds copies of `tell` and `problem`, since both references may be gone when it runs,
    // and Qt drops it if `widget` is destroyed first.
    if (problem && tell)
        QMetaObject::invokeMethod(
            widget, [tell, problem] { tell(*problem); }, Qt::QueuedConnection);
}

} // namespace

ZoneDrawing::ZoneDrawing(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 240);
}

void ZoneDrawing::setPictures(std::vector<record::ZonePicture> pictures) {
    // The old pictures are replaced whole; update() only schedules the paint, so setting pictures
    // and frame in a row normally costs one repaint.
    m_pictures = std::move(pictures);
    update();
}

void ZoneDrawing::setFrame(const Frame& frame) {
    m_frame = frame;
    update();
}

void ZoneDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF all = rect();
    if (m_pictures.empty()) {
        painter.fillRect(all, Qt::white);
        painter.drawText(all, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Глубина зоны не рассчитывалась"));
        return;
    }
    // Equal strips over the full width: 600 pixels and three pictures give 200 each, the third
    // starting at 400. The return above keeps the divisor from being zero.
    const double height = all.height() / static_cast<double>(m_pictures.size());
    // Holds the last problem met, so several failing zones queue one message per paint, not one
    // each.
    std::optional<QString> missing;
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        if (std::optional<QString> problem = paintZone(
                painter, QRectF(all.left(), all.top() + height * static_cast<double>(i), all.width(), height),
                m_pictures[i], m_frame))
            missing = problem;
    tellAfterPaint(this, m_tell, missing);
}

ZoneView::ZoneView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 220);
}

void ZoneView::setPicture(record::ZonePicture picture) {
    m_picture = std::move(picture);
    update();
}

void ZoneView::setFrame(const Frame& frame) {
    m_frame = frame;
    update();
}

void ZoneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The single picture takes the whole widget, and its problem goes straight to the queue.
    tellAfterPaint(this, m_tell, paintZone(painter, rect(), m_picture, m_frame));
}

} // namespace zonedrawing
