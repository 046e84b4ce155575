// The zone drawn to scale for the record window and for documents.
#include "forecast/zonedrawing.h"

#include "forecast/zonemap.h"
#include "text/NumberText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zonedrawing {

namespace {

constexpr double margin = 12;       // px around the zone
constexpr double titleHeight = 18;  // px above it
constexpr double legendHeight = 40; // px below it: the scale bar and the wind

zonemap::Forecast forecastOf(const record::ZonePicture& p) {
    zonemap::Forecast f;
    f.windFrom = p.windFrom.value_or(270); // from the west, unless turned: the axis runs to the right
    f.depth = p.depth;
    f.sectorAngle = p.sectorAngle;
    f.actualArea = p.actualArea.value_or(0);
    f.objectDistance = p.objectDistance;
    return f;
}

// Where a place lies on the plane of the drawing: along the downwind axis and to its left.
zonemap::PlanePoint planeOf(const record::ZonePicture::Place& place, double windFrom) {
    constexpr double degree = 3.14159265358979323846 / 180;
    const double axis = (windFrom + 180) * degree;
    const double east = std::sin(axis);
    const double north = std::cos(axis);
    return {place.downwind * east - place.crosswind * north, place.downwind * north + place.crosswind * east};
}

constexpr double keysHeight = 20; // px below the legend of a drawing turned to the map: the zones' keys

double legendHeightOf(const record::ZonePicture& p) {
    return p.windFrom ? legendHeight + keysHeight : legendHeight;
}

QRectF zoneArea(const QRectF& rect, const record::ZonePicture& p) {
    return rect.adjusted(margin, margin + titleHeight, -margin, -margin - legendHeightOf(p));
}

QString kmText(double km) {
    QString text = QString::number(km, 'g', 6);
    text.replace(u'.', text::decimalSeparator());
    return text + QStringLiteral(" км");
}

// The north arrow in the top right corner and the two zones' keys from `left` on the legend's line.
void paintMapKeys(QPainter& painter, const QRectF& rect, double left, double top) {
    painter.save();
    const double nx = rect.right() - margin - 10;
    const double ny = rect.top() + margin + titleHeight;
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::black);
    painter.drawPolygon(
        QPolygonF{QPointF(nx, ny), QPointF(nx - 6, ny + 18), QPointF(nx, ny + 13), QPointF(nx + 6, ny + 18)});
    painter.drawText(QRectF(nx - 10, ny - titleHeight, 20, titleHeight), Qt::AlignCenter,
                     QStringLiteral("С"));
    const QFontMetricsF metrics(painter.font());
    double x = left;
    const auto key = [&](const QBrush& brush, const QString& text) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(brush);
        painter.drawRect(QRectF(x, top + 2, 18, 12));
        painter.drawText(QPointF(x + 24, top + 13), text);
        x += 24 + metrics.horizontalAdvance(text) + 16;
    };
    key(QBrush(Qt::black, Qt::BDiagPattern), QStringLiteral("возможная зона"));
    key(QColor(140, 140, 140), QStringLiteral("фактическая зона"));
    painter.restore();
}

} // namespace

Layout layOut(const QRectF& rect, const record::ZonePicture& p) {
    const zonemap::PlaneZones zones = zonemap::planeZones(forecastOf(p));
    double west = 0, east = 0, south = 0, north = 0;
    auto take = [&](const zonemap::PlanePoint& q) {
        west = std::min(west, q.east);
        east = std::max(east, q.east);
        south = std::min(south, q.north);
        north = std::max(north, q.north);
    };
    for (const auto& q : zones.possible)
        take(q);
    if (zones.object)
        take(*zones.object);
    for (const record::ZonePicture::Place& place : p.places)
        take(planeOf(place, p.windFrom.value_or(270)));
    const QRectF area = zoneArea(rect, p);
    const double width = std::max(east - west, 1e-9);
    const double height = std::max(north - south, 1e-9);
    Layout out;
    out.pixelsPerKm = std::max(0.0, std::min(area.width() / width, area.height() / height));
    // Centred in the free area.
    const double left = area.left() + (area.width() - width * out.pixelsPerKm) / 2;
    const double top = area.top() + (area.height() - height * out.pixelsPerKm) / 2;
    out.accident = QPointF(left - west * out.pixelsPerKm, top + north * out.pixelsPerKm);
    return out;
}

double roundLength(double most) {
    if (!(most > 0) || !std::isfinite(most))
        return 0;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= most)
            return step * power;
    return power;
}

void paintZone(QPainter& painter, const QRectF& rect, const record::ZonePicture& p) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, Qt::white);
    painter.setPen(Qt::black);
    const QRectF titleRect(rect.left() + margin, rect.top() + margin / 2, rect.width() - 2 * margin,
                           titleHeight);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, p.title);
    if (!p.why.isEmpty() || zonemap::refusal(forecastOf(p))) {
        const QString why = p.why.isEmpty() ? *zonemap::refusal(forecastOf(p)) : p.why;
        painter.drawText(zoneArea(rect, p), Qt::AlignCenter | Qt::TextWordWrap, why);
        painter.restore();
        return;
    }
    const zonemap::PlaneZones zones = zonemap::planeZones(forecastOf(p));
    const Layout layout = layOut(rect, p);
    const auto at = [&](const zonemap::PlanePoint& q) {
        return QPointF(layout.accident.x() + q.east * layout.pixelsPerKm,
                       layout.accident.y() - q.north * layout.pixelsPerKm);
    };
    const auto polygon = [&](const std::vector<zonemap::PlanePoint>& ring) {
        QPolygonF out;
        for (const auto& q : ring)
            out << at(q);
        return out;
    };

    // The possible zone hatched, the actual zone solid grey: both read in black and white.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    painter.drawPolygon(polygon(zones.possible));
    if (p.actualArea && *p.actualArea > 0) {
        painter.setBrush(QColor(140, 140, 140));
        painter.drawPolygon(polygon(zones.actual));
    }
    painter.setBrush(Qt::black);
    painter.drawEllipse(layout.accident, 3, 3);

    if (zones.object) {
        const QPointF o = at(*zones.object);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(o.x() - 4, o.y() - 4, 8, 8));
        const QString label =
            QStringLiteral("объект, ") + kmText(*p.objectDistance) + QStringLiteral(", ") + p.objectTime;
        // Left of the object where the label would leave the picture.
        const double width = painter.fontMetrics().horizontalAdvance(label);
        const double x = o.x() + 6 + width > rect.right() - margin ? o.x() - 6 - width : o.x() + 6;
        // On white, so that it reads over the hatching.
        const QRectF box(x - 2, o.y() - 8 - painter.fontMetrics().ascent(), width + 4,
                         painter.fontMetrics().ascent() + 2);
        painter.fillRect(box, Qt::white);
        painter.drawText(QPointF(x, o.y() - 8), label);
    }

    // The places at risk: red where the cloud reaches them; names below and above in turn, so that places
    // close together keep theirs apart.
    bool below = true;
    for (const record::ZonePicture::Place& place : p.places) {
        const QPointF o = at(planeOf(place, p.windFrom.value_or(270)));
        const QColor colour = place.reached ? QColor(200, 0, 0) : QColor(70, 70, 70);
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(place.reached ? QBrush(colour) : QBrush(Qt::white));
        painter.drawEllipse(o, 4, 4);
        const double width = painter.fontMetrics().horizontalAdvance(place.name);
        const double x = o.x() + 6 + width > rect.right() - margin ? o.x() - 6 - width : o.x() + 6;
        painter.drawText(QPointF(x, below ? o.y() + 16 : o.y() - 8), place.name);
        below = !below;
    }

    // The scale bar at most a third of the width, and the wind's arrow, below the zone.
    const double legendTop = rect.bottom() - margin - legendHeightOf(p) + 8;
    const double barKm = roundLength(rect.width() / 3 / std::max(layout.pixelsPerKm, 1e-9));
    const double barPx = barKm * layout.pixelsPerKm;
    const double x0 = rect.left() + margin;
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(x0, legendTop + 8), QPointF(x0 + barPx, legendTop + 8));
    painter.drawLine(QPointF(x0, legendTop + 3), QPointF(x0, legendTop + 13));
    painter.drawLine(QPointF(x0 + barPx, legendTop + 3), QPointF(x0 + barPx, legendTop + 13));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x0, legendTop + 28), kmText(barKm));

    // The wind's arrow, downwind; turned to the map when the drawing is.
    const double ax = rect.right() - margin - 70;
    const double ay = legendTop + 8;
    painter.save();
    painter.translate(ax + 28, ay);
    // Turned, it is kept short enough to stay within the legend's line whichever way it points.
    const double k = p.windFrom ? 0.5 : 1;
    if (p.windFrom)
        painter.rotate(*p.windFrom + 90);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(-28 * k, 0), QPointF(22 * k, 0));
    QPolygonF head;
    head << QPointF(28 * k, 0) << QPointF(28 * k - 10, -5) << QPointF(28 * k - 10, 5);
    painter.setBrush(Qt::black);
    painter.drawPolygon(head);
    painter.restore();
    painter.setPen(Qt::black);
    if (p.windFrom) {
        // Left of the turned arrow, which may point down; the keys on their own line below.
        const QString wind = QStringLiteral("ветер");
        painter.drawText(QPointF(ax + 8 - painter.fontMetrics().horizontalAdvance(wind), ay + 5), wind);
        paintMapKeys(painter, rect, x0, legendTop + legendHeight - 6);
    } else {
        painter.drawText(QPointF(ax, ay + 20), QStringLiteral("ветер"));
    }
    painter.restore();
}

} // namespace zonedrawing
