// The zone drawn to scale for the record window, the forecast window and for documents.
#include "forecast/zonedrawing.h"

#include "forecast/zonemap.h"
#include "calc/area.h"
#include "text/NumberText.h"
#include "text/Reading.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace zonedrawing {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double margin = 12;       // px around the zone
constexpr double titleHeight = 18;  // px above it
constexpr double legendHeight = 40; // px below it: the scale bar and the wind
constexpr double keyHeight = 36;    // px below that when turned: the key of the two zones
constexpr double northWidth = 24;   // px right of the zone when turned: the north arrow

// Tiles drawn at most under one picture, and the latitude beyond which the web Mercator map has none.
constexpr int mostTiles = 64;
constexpr double mercatorLimit = 85.05;

const QColor actualGrey(140, 140, 140);

bool turned(const record::ZonePicture& p) {
    return p.windFrom.has_value();
}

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
    const double axis = (windFrom + 180) * pi / 180;
    const double east = std::sin(axis);
    const double north = std::cos(axis);
    return {place.downwind * east - place.crosswind * north, place.downwind * north + place.crosswind * east};
}

QRectF zoneArea(const QRectF& rect, const record::ZonePicture& p) {
    if (!turned(p))
        return rect.adjusted(margin, margin + titleHeight, -margin, -margin - legendHeight);
    return rect.adjusted(margin, margin + titleHeight, -margin - northWidth,
                         -margin - legendHeight - keyHeight);
}

QString kmText(double km) {
    QString text = QString::number(km, 'g', 6);
    text.replace(u'.', text::decimalSeparator());
    return text + QStringLiteral(" км");
}

QString areaText(double km2) {
    return reading::rounded(km2) + QStringLiteral(" км²");
}

// --- The map under the zones.

double tileLongitude(double x, int zoom) {
    return x / std::ldexp(1.0, zoom) * 360 - 180;
}

double tileLatitude(double y, int zoom) {
    return std::atan(std::sinh(pi * (1 - 2 * y / std::ldexp(1.0, zoom)))) * 180 / pi;
}

double tileColumn(double longitude, int zoom) {
    return (longitude + 180) / 360 * std::ldexp(1.0, zoom);
}

double tileRow(double latitude, int zoom) {
    const double phi = latitude * pi / 180;
    return (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / pi) / 2 * std::ldexp(1.0, zoom);
}

// The tiles of the zoom whose pixels come nearest the drawing's, each carried onto the local plane by its
// corners, clipped to `area`.
void paintMap(QPainter& painter, const QRectF& area, const Layout& layout, const Frame& frame) {
    const geo::GeoPoint origin = *frame.accident;

    if (std::abs(origin.latitude) > mercatorLimit - 1 || !(layout.pixelsPerKm > 0))
        return;
    const auto planeAt = [&](const QPointF& px) {
        return geo::PlanePoint{(px.x() - layout.accident.x()) / layout.pixelsPerKm,
                               (layout.accident.y() - px.y()) / layout.pixelsPerKm};
    };
    const auto screenAt = [&](const geo::GeoPoint& g) {
        const geo::PlanePoint q = geo::toPlane(origin, g);
        return QPointF(layout.accident.x() + q.east * layout.pixelsPerKm,
                       layout.accident.y() - q.north * layout.pixelsPerKm);
    };
    // The geographic extent of the area, longitudes kept beside the accident's.
    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
    for (const QPointF& corner :
         {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(),
          QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()),
          QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y())}) {
        const geo::GeoPoint g = geo::toGeographic(origin, planeAt(corner));
        const double lon = origin.longitude + std::remainder(g.longitude - origin.longitude, 360.0);
        west = std::min(west, lon);
        east = std::max(east, lon);
        south = std::min(south, g.latitude);
        north = std::max(north, g.latitude);
    }
    if (north > mercatorLimit || south < -mercatorLimit)
        return;
    // Metres per tile pixel at the accident's latitude against metres per drawn pixel: the tiles of that
    // zoom, or parts of the deepest tiles the source has, stand about one to one with the drawing's pixels.
    // Each is carried by its corners, so that none spans far enough for the mapping to bend.
    const double metresPerPixel = 1000 / layout.pixelsPerKm;
    const double wanted = std::log2(156543.03392 * std::cos(origin.latitude * pi / 180) / metresPerPixel);
    int zoom = std::clamp(static_cast<int>(std::lround(wanted)), 0, 22);
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (;; --zoom) {
        x0 = static_cast<int>(std::floor(tileColumn(west, zoom)));
        x1 = static_cast<int>(std::floor(tileColumn(east, zoom)));
        y0 = static_cast<int>(std::floor(tileRow(north, zoom)));
        y1 = static_cast<int>(std::floor(tileRow(south, zoom)));
        if ((x1 - x0 + 1) * (y1 - y0 + 1) <= mostTiles || zoom == 0)
            break;
    }
    const int sourceZoom = std::min(zoom, std::max(0, frame.tiles->maxZoom()));
    const int shift = zoom - sourceZoom;
    const int count = 1 << zoom;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int y = std::max(0, y0); y <= std::min(count - 1, y1); ++y)
        for (int x = x0; x <= x1; ++x) {
            const int column = ((x % count) + count) % count;
            const QImage image = frame.tiles->tile(sourceZoom, column >> shift, y >> shift);
            if (image.isNull())
                continue;
            // The part of the deeper tile this one is.
            const double part = 1.0 / (1 << shift);
            const QRectF source((column - ((column >> shift) << shift)) * part * image.width(),
                                (y - ((y >> shift) << shift)) * part * image.height(), part * image.width(),
                                part * image.height());
            // Below a pixel of the deeper tile, that pixel.
            const QImage piece = image.copy(source.toAlignedRect());
            QPolygonF corners;
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
                corners << screenAt({tileLatitude(y + dy, zoom), tileLongitude(x + dx, zoom)});
            QTransform transform;
            QPolygonF square;
            square << QPointF(0, 0) << QPointF(piece.width(), 0) << QPointF(piece.width(), piece.height())
                   << QPointF(0, piece.height());
            if (piece.isNull() || !QTransform::quadToQuad(square, corners, transform))
                continue;
            painter.save();
            painter.setTransform(transform, true);
            painter.drawImage(QPointF(0, 0), piece);
            painter.restore();
        }
    painter.restore();
}

// --- The marks beside the zone.

// North up: an arrow with its letter.
void paintNorth(QPainter& painter, const QPointF& foot) {
    painter.save();
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(foot, foot - QPointF(0, 22));
    QPolygonF head;
    head << foot - QPointF(0, 28) << foot - QPointF(5, 18) << foot - QPointF(-5, 18);
    painter.setBrush(Qt::black);
    painter.drawPolygon(head);
    painter.drawText(QRectF(foot.x() - 10, foot.y() - 46, 20, 16), Qt::AlignCenter, QStringLiteral("С"));
    painter.restore();
}

// The wind's arrow from `from` pointing along `bearing` (degrees clockwise from north, or 90: right).
void paintWind(QPainter& painter, const QPointF& centre, double bearing, double length) {
    const double b = bearing * pi / 180;
    const QPointF along(std::sin(b), -std::cos(b));
    const QPointF across(-along.y(), along.x());
    const QPointF tail = centre - along * (length / 2);
    const QPointF tip = centre + along * (length / 2);
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(tail, tip - along * 6);
    QPolygonF head;
    head << tip << tip - along * 10 + across * 5 << tip - along * 10 - across * 5;
    painter.setBrush(Qt::black);
    painter.drawPolygon(head);
    painter.restore();
}

// A label on white, beside `at`, where it covers neither zone when it can.
void paintLabel(QPainter& painter, const QPointF& at, const QString& text, const QPainterPath& zones,
                const QRectF& bounds) {
    const QFontMetricsF metrics(painter.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    // Beside the object first, then farther out; the first that covers no zone, else the first that fits.
    std::vector<QRectF> candidates;
    for (double away : {4.0, 20.0, 40.0}) {
        const double w = size.width(), h = size.height();
        candidates.emplace_back(QPointF(at.x() + 7, at.y() - h - away), size);
        candidates.emplace_back(QPointF(at.x() - 7 - w, at.y() - h - away), size);
        candidates.emplace_back(QPointF(at.x() + 7, at.y() + away), size);
        candidates.emplace_back(QPointF(at.x() - 7 - w, at.y() + away), size);
        candidates.emplace_back(QPointF(at.x() - w / 2, at.y() - h - 4 - away), size);
        candidates.emplace_back(QPointF(at.x() - w / 2, at.y() + 4 + away), size);
    }
    const auto fits = [&](const QRectF& r) { return bounds.contains(r); };
    auto chosen = std::find_if(candidates.begin(), candidates.end(),
                               [&](const QRectF& r) { return fits(r) && !zones.intersects(r); });
    if (chosen == candidates.end())
        chosen = std::find_if(candidates.begin(), candidates.end(), fits);
    const QRectF box =
        chosen != candidates.end() ? *chosen : candidates[at.x() + 7 + size.width() > bounds.right() ? 1 : 0];
    painter.save();
    painter.setPen(QPen(Qt::black, 0.5));
    if (!box.adjusted(-8, -8, 8, 8).contains(at)) {
        const QPointF end(std::clamp(at.x(), box.left(), box.right()),
                          std::clamp(at.y(), box.top(), box.bottom()));
        painter.drawLine(at, end);
    }
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

// The layout of `zones`, the zones of the picture `p`.
Layout layOutZones(const QRectF& rect, const record::ZonePicture& p, const zonemap::PlaneZones& zones) {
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

} // namespace

Layout layOut(const QRectF& rect, const record::ZonePicture& p) {
    return layOutZones(rect, p, zonemap::planeZones(forecastOf(p)));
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

namespace {

// What the steps of one drawing share: where it is drawn, the picture, and where its zones fall.
struct Scene {
    const QRectF& rect;
    const record::ZonePicture& p;
    zonemap::PlaneZones zones;
    Layout layout;
    QRectF area;      // the zone's own part of the rectangle
    bool map = false; // drawn over map tiles

    QPointF at(const zonemap::PlanePoint& q) const {
        return QPointF(layout.accident.x() + q.east * layout.pixelsPerKm,
                       layout.accident.y() - q.north * layout.pixelsPerKm);
    }
    QPolygonF polygon(const std::vector<zonemap::PlanePoint>& ring) const {
        QPolygonF out;
        for (const auto& q : ring)
            out << at(q);
        return out;
    }
    bool actualDrawn() const { return p.actualArea && *p.actualArea > 0 && !zones.actual.empty(); }
    // The scale bar's and the wind's row, below the zone.
    double legendTop() const {
        return rect.bottom() - margin - legendHeight - (turned(p) ? keyHeight : 0) + 8;
    }
    double legendLeft() const { return rect.left() + margin; }
};

// The map's owners' text, in a smaller font, at the map's lower right; none without a map.
struct Attribution {
    QString text;
    QFont font;
    QRectF box;
};

// Why no zone can be drawn: the picture's own reason, else the forecast's refusal.
std::optional<QString> whyNone(const record::ZonePicture& p) {
    if (!p.why.isEmpty())
        return p.why;
    return zonemap::refusal(forecastOf(p));
}

void paintTitle(QPainter& painter, const QRectF& rect, const record::ZonePicture& p) {
    painter.fillRect(rect, Qt::white);
    painter.setPen(Qt::black);
    const QRectF titleRect(rect.left() + margin, rect.top() + margin / 2, rect.width() - 2 * margin,
                           titleHeight);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, p.title);
}

// The possible zone hatched, the actual zone solid grey: both read in black and white. Over a map the
// grey lets the map show through. Then the accident's point.
void paintZones(QPainter& painter, const Scene& scene) {
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    painter.drawPolygon(scene.polygon(scene.zones.possible));
    if (scene.actualDrawn()) {
        QColor grey = actualGrey;
        if (scene.map)
            grey.setAlpha(150);
        painter.setBrush(grey);
        painter.drawPolygon(scene.polygon(scene.zones.actual));
    }
    painter.setBrush(Qt::black);
    painter.drawEllipse(scene.layout.accident, 3, 3);
}

Attribution attributionOf(const QPainter& painter, const Scene& scene, const Frame& frame) {
    Attribution out;
    out.font = painter.font();
    out.font.setPointSizeF(std::max(6.0, out.font.pointSizeF() * 0.8));
    if (scene.map)
        out.text = frame.tiles->attribution();
    if (!out.text.isEmpty()) {
        const QFontMetricsF metrics(out.font);
        const QSizeF size(std::min(metrics.horizontalAdvance(out.text) + 6, scene.rect.width() - 2 * margin),
                          metrics.height() + 2);
        out.box = QRectF(
            QPointF(scene.rect.right() - margin - size.width(), scene.area.bottom() - size.height()), size);
    }
    return out;
}

// The object's square with its distance and approach time, the label clear of the possible zone and of
// `keepClear`.
void paintObject(QPainter& painter, const Scene& scene, const QRectF& keepClear) {
    const QPointF o = scene.at(*scene.zones.object);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(o.x() - 4, o.y() - 4, 8, 8));
    const QString label = QStringLiteral("объект, ") + kmText(*scene.p.objectDistance) +
                          QStringLiteral(", ") + scene.p.objectTime;
    QPainterPath covered;
    covered.addPolygon(scene.polygon(scene.zones.possible));
    covered.addRect(keepClear);
    // Within the zone's own area, off the title and the legend.
    paintLabel(painter, o, label, covered,
               QRectF(scene.rect.left() + margin / 2, scene.area.top(), scene.rect.width() - margin,
                      scene.area.height()));
}

// The places at risk: red where the cloud reaches them; names below and above in turn, so that places
// close together keep theirs apart.
void paintPlaces(QPainter& painter, const Scene& scene) {
    bool below = true;
    for (const record::ZonePicture::Place& place : scene.p.places) {
        const QPointF o = scene.at(planeOf(place, scene.p.windFrom.value_or(270)));
        const QColor colour = place.reached ? QColor(200, 0, 0) : QColor(70, 70, 70);
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(place.reached ? QBrush(colour) : QBrush(Qt::white));
        painter.drawEllipse(o, 4, 4);
        const double width = painter.fontMetrics().horizontalAdvance(place.name);
        const double x = o.x() + 6 + width > scene.rect.right() - margin ? o.x() - 6 - width : o.x() + 6;
        painter.drawText(QPointF(x, below ? o.y() + 16 : o.y() - 8), place.name);
        below = !below;
    }
}

// Over everything, on white that lets the map show through a little.
void paintAttribution(QPainter& painter, const Attribution& attribution) {
    if (attribution.text.isEmpty())
        return;
    painter.save();
    painter.setFont(attribution.font);
    painter.fillRect(attribution.box, QColor(255, 255, 255, 210));
    painter.setPen(Qt::black);
    painter.drawText(attribution.box, Qt::AlignCenter, attribution.text);
    painter.restore();
}

// The scale bar at most a third of the width, with its length.
void paintScaleBar(QPainter& painter, const Scene& scene) {
    const double legendTop = scene.legendTop();
    const double barKm = roundLength(scene.rect.width() / 3 / std::max(scene.layout.pixelsPerKm, 1e-9));
    const double barPx = barKm * scene.layout.pixelsPerKm;
    const double x0 = scene.legendLeft();
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(x0, legendTop + 8), QPointF(x0 + barPx, legendTop + 8));
    painter.drawLine(QPointF(x0, legendTop + 3), QPointF(x0, legendTop + 13));
    painter.drawLine(QPointF(x0 + barPx, legendTop + 3), QPointF(x0 + barPx, legendTop + 13));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x0, legendTop + 28), kmText(barKm));
}

// The wind's arrow right of the scale bar: to the right, or turned where the wind blows with where it
// comes from.
void paintWindMark(QPainter& painter, const Scene& scene) {
    const QRectF& rect = scene.rect;
    const double ax = rect.right() - margin - (turned(scene.p) ? 110 : 70);
    const double ay = scene.legendTop() + 8;
    if (!turned(scene.p)) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(ax, ay), QPointF(ax + 50, ay));
        QPolygonF head;
        head << QPointF(ax + 56, ay) << QPointF(ax + 46, ay - 5) << QPointF(ax + 46, ay + 5);
        painter.setBrush(Qt::black);
        painter.drawPolygon(head);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(ax, ay + 20), QStringLiteral("ветер"));
        return;
    }
    paintWind(painter, QPointF(ax + 10, ay + 2), *scene.p.windFrom + 180, 24);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(ax + 26, ay - 8, rect.right() - ax - 26, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("ветер с ") + reading::rounded(*scene.p.windFrom) + u'\u00b0');
}

// The key of the two zones, each with its area (and the part of the actual zone in the sector where the
// cut leaves less of it).
void paintKey(QPainter& painter, const Scene& scene) {
    const QRectF& rect = scene.rect;
    const record::ZonePicture& p = scene.p;
    const double x0 = scene.legendLeft();
    const double keyTop = rect.bottom() - margin - keyHeight + 2;
    const auto keyRow = [&](double y, const QBrush& brush, const QString& text) {
        const QRectF swatch(x0, y + 2, 22, 12);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(swatch);
        painter.setBrush(brush);
        painter.drawRect(swatch);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x0 + 30, y, rect.width() - 2 * margin - 30, 16),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight,
                                                          static_cast<int>(rect.width() - 2 * margin - 30)));
    };
    keyRow(keyTop, QBrush(Qt::black, Qt::BDiagPattern),
           QStringLiteral("возможного заражения, Sв = ") +
               areaText(calc::possibleArea(static_cast<float>(p.depth), static_cast<float>(p.sectorAngle))));
    QString actualText = QStringLiteral("фактического заражения, Sф = ") + areaText(p.actualArea.value_or(0));
    if (scene.actualDrawn() && std::abs(scene.zones.actualArea - *p.actualArea) > 0.005 * *p.actualArea)
        actualText += QStringLiteral(", в секторе ") + areaText(scene.zones.actualArea);
    keyRow(keyTop + 17, QBrush(actualGrey), actualText);
}

// The zone with all beside it, over the map when there is one. Turned to the map, north has its arrow
// and the zones their key.
void paintScene(QPainter& painter, const Scene& scene, const Frame& frame) {
    const QRectF& rect = scene.rect;
    if (scene.map)
        paintMap(painter,
                 QRectF(rect.left() + margin, rect.top() + margin + titleHeight, rect.width() - 2 * margin,
                        scene.area.height()),
                 scene.layout, frame);
    paintZones(painter, scene);
    // The attribution is painted over everything, but a label keeps clear of it.
    const Attribution attribution = attributionOf(painter, scene, frame);
    if (scene.zones.object)
        paintObject(painter, scene, attribution.box);
    paintPlaces(painter, scene);
    if (turned(scene.p))
        paintNorth(painter, QPointF(scene.area.right() + northWidth / 2 + 2, scene.area.top() + 48));
    paintAttribution(painter, attribution);
    paintScaleBar(painter, scene);
    paintWindMark(painter, scene);
    if (turned(scene.p))
        paintKey(painter, scene);
}

} // namespace

std::optional<QString> paintZone(QPainter& painter, const QRectF& rect, const record::ZonePicture& p,
                                 const Frame& frame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A picture, the same in the window, in a picture file and on the page: its text keeps Qt's own
    // hinting, not the one the program gives the windows' text.
    QFont font = painter.font();
    font.setHintingPreference(QFont::PreferDefaultHinting);
    painter.setFont(font);
    paintTitle(painter, rect, p);
    std::optional<QString> why = whyNone(p);
    std::optional<QString> missing;
    std::optional<zonemap::PlaneZones> zones;
    if (!why) {
        try {
            zones = zonemap::planeZones(forecastOf(p));
        } catch (const geo::GeometryLibraryMissing& e) {
            missing = QString::fromStdString(e.what());
            why = QStringLiteral("Зона не построена: ") + *missing;
        }
    }
    if (why) {
        painter.drawText(zoneArea(rect, p), Qt::AlignCenter | Qt::TextWordWrap, *why);
    } else {
        const Layout layout = layOutZones(rect, p, *zones);
        paintScene(painter,
                   Scene{rect, p, std::move(*zones), layout, zoneArea(rect, p),
                         turned(p) && frame.accident && frame.tiles},
                   frame);
    }
    painter.restore();
    return missing;
}

} // namespace zonedrawing
