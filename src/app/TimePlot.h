// The zone over time drawn as a plot: the depth, the distance the cloud's front has travelled and the area
// of actual contamination against the time since the accident, each place's distance as a line across, and
// the values at the time under the pointer.
#pragma once

#include "calc/zone_over_time.h"

#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace timeplot {

// A place's distance drawn across the plot; red when the cloud reaches it.
struct PlaceLine {
    QString name;
    double distance = 0; // km
    bool reached = false;
};

// What the plot shows.
struct Series {
    std::vector<calc::ZoneAtTime> zone;
    std::vector<PlaceLine> places;
};

// The values at the sample nearest to `hours`: "1 ч 0 мин: глубина 5 км, фронт 5 км, площадь 2,03 км²";
// empty when there is no sample.
QString readout(const Series& series, double hours);

// Paints the plot into `rect` (also for documents): axes in km on the left and km² on the right, a legend,
// and the reason when there is nothing to draw.
void paintPlot(QPainter& painter, const QRectF& rect, const Series& series, const QString& why = QString());

} // namespace timeplot

class TimePlot : public QWidget {
public:
    explicit TimePlot(QWidget* parent = nullptr);

    // The series to draw, or none with the reason shown in its place.
    void setSeries(timeplot::Series series);
    void setNoSeries(const QString& why);
    const timeplot::Series& series() const { return m_series; }

    // The values at the time under the pointer, or the last one pointed at; empty before any.
    const QString& readout() const { return m_readout; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    timeplot::Series m_series;
    QString m_why;
    QString m_readout;
    std::optional<double> m_pointerHours;
};
