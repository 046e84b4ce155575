// The zone over time as a plot: the depth, the distance the cloud's front has travelled and the area of
// actual contamination against the time since the accident, each place's distance as a line across; painted
// for the forecast window and for documents.
#pragma once

#include "calc/zone_over_time.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <optional>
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

// Where the plot puts time across `rect` painted with `font`: its plotting area and the time at the right
// end, none when there is nothing to draw.
struct TimeAxis {
    QRectF area;
    double hours = 0;

    double x(double h) const { return area.left() + area.width() * h / hours; }
    // The time at `x`, held within the axis.
    double hoursAt(double x) const {
        return std::clamp(x - area.left(), 0.0, area.width()) / area.width() * hours;
    }
};
std::optional<TimeAxis> timeAxis(const QRectF& rect, const QFont& font, const Series& series);

// The values at the sample nearest to `hours`: "1 ч 0 мин: глубина 5 км, фронт 5 км, площадь 2,03 км²";
// empty when there is no sample.
QString readout(const Series& series, double hours);

// Paints the plot into `rect` (also for documents): axes in km on the left and km² on the right, a legend,
// and the reason when there is nothing to draw.
void paintPlot(QPainter& painter, const QRectF& rect, const Series& series, const QString& why = QString());

// The same for a page: `rect` in device pixels, drawn at the size it has on a screen of 96 dots per inch.
void paintOnPage(QPainter& painter, const QRectF& rect, const Series& series);

} // namespace timeplot
