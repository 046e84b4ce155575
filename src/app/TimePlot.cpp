// The plot of the zone over time as a widget, with the values under the pointer.
#include "app/TimePlot.h"

#include <QMouseEvent>
#include <QPainter>

// Draws a zone-over-time series and, once the pointer has moved over it, a vertical marker with
// the values at that time. A mouse move turns the pointer's x into hours and stores the hours with
// their readout; painting turns the hours back into x, so the marker keeps its time when the
// widget is resized.
TimePlot::TimePlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TimePlot"));
    setMouseTracking(true);
    setMinimumSize(320, 200);
    setToolTip(QStringLiteral("Глубина зоны, фронт облака и площадь фактического заражения во времени; "
                              "наведите указатель, чтобы прочитать значения"));
}

void TimePlot::setSeries(timeplot::Series series) {
    m_series = std::move(series);
    m_why.clear();
    // The pointer's time outlives a change of series, so the text is read anew; otherwise the
    // marker would stand beside values of the old series.
    m_readout = m_pointerHours ? timeplot::readout(m_series, *m_pointerHours) : QString();
    update();
}

void TimePlot::setNoSeries(const QString& why) {
    m_series = {};
    m_why = why;
    m_readout.clear();
    update();
}

QSize TimePlot::sizeHint() const {
    return {520, 260};
}

void TimePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    timeplot::paintPlot(painter, rect(), m_series, m_why);
    if (!m_pointerHours || m_series.zone.empty())
        return;
    const QFontMetricsF metrics(font());
    // Built from the same rectangle, font and series as in mouseMoveEvent, so that x() undoes
    // hoursAt() and the marker falls under the pointer.
    const std::optional<timeplot::TimeAxis> s = timeplot::timeAxis(rect(), font(), m_series);
    if (!s)
        return;
    const double x = s->x(*m_pointerHours);
    painter.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    painter.drawLine(QPointF(x, s->area.top()), QPointF(x, s->area.bottom()));
    const QRectF box(s->area.left() + 4, s->area.top() + 2, s->area.width() - 8, metrics.height() + 4);
    painter.fillRect(QRectF(box.left(), box.top(),
                            std::min(metrics.horizontalAdvance(m_readout) + 8, box.width()), box.height()),
                     QColor(255, 255, 230));
    painter.drawText(box.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(m_readout, Qt::ElideRight, box.width() - 8));
}

void TimePlot::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<timeplot::TimeAxis> s = timeplot::timeAxis(rect(), font(), m_series);
    if (!s)
        return;
    m_pointerHours = s->hoursAt(event->position().x());
    m_readout = timeplot::readout(m_series, *m_pointerHours);
    update();
}

void TimePlot::leaveEvent(QEvent*) {
    update();
}
