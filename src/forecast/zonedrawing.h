// The zone drawn to scale: the sector of possible contamination, the ellipse of actual contamination cut to
// it, the object, a scale bar and the wind, painted for the record window, the forecast window and for
// documents; turned to the true wind with north up, and over a map, when the position is known.
#pragma once

#include "forecast/record.h"
#include "calc/geo.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace zonedrawing {

// Map tiles in the web Mercator scheme (256 px, rows counted from the north), as a source hands them.
class TileSource {
public:
    virtual ~TileSource() = default;
    // The tile's image, or a null image when it is not at hand (yet: a source that loads it later tells
    // its drawings to paint again).
    virtual QImage tile(int zoom, int x, int y) = 0;
    virtual int maxZoom() const = 0;
    // The text the map's owners ask to be shown with it.
    virtual QString attribution() const = 0;
};

// What lies under a drawing turned to the map (a picture with its wind direction): with the accident's
// position and a tile source, the map.
struct Frame {
    std::optional<geo::GeoPoint> accident;
    TileSource* tiles = nullptr;
};

// Where the drawing puts the zone in a rectangle: the accident's point and the pixels per km. East is to
// the right and north up; without the picture's wind direction the wind blows to the right.
struct Layout {
    QPointF accident;
    double pixelsPerKm = 0;
};

// The layout paintZone uses for a picture that can be drawn (`why` empty).
Layout layOut(const QRectF& rect, const record::ZonePicture& picture);

// A round length for the scale bar (1, 2 or 5 times a power of ten, km) no longer than `most` km.
double roundLength(double most);

// Paints the picture into `rect`: the zone in black and white with its legend, or the reason why there
// is none. Turned to the map (the picture's wind direction given), north is up, with a north arrow and
// the key of both zones, over the map `frame` gives. Returns why the library that cuts the zones cannot
// be loaded when that kept the zone from being drawn (the reason is then painted in its place).
std::optional<QString> paintZone(QPainter& painter, const QRectF& rect, const record::ZonePicture& picture,
                                 const Frame& frame = {});

} // namespace zonedrawing
