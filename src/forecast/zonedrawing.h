// The zone drawn to scale: the sector of possible contamination, the ellipse of actual contamination, the
// object, a scale bar and the wind, painted for the record window and for documents.
#pragma once

#include "forecast/record.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace zonedrawing {

// Where the drawing puts the zone in a rectangle: the accident's point and the pixels per km. The wind
// blows to the right along the horizontal through the accident.
struct Layout {
    QPointF accident;
    double pixelsPerKm = 0;
};

// The layout paintZone uses for a picture that can be drawn (`why` empty).
Layout layOut(const QRectF& rect, const record::ZonePicture& picture);

// A round length for the scale bar (1, 2 or 5 times a power of ten, km) no longer than `most` km.
double roundLength(double most);

// Paints the picture into `rect`: the zone in black and white with its legend, or the reason why there
// is none.
void paintZone(QPainter& painter, const QRectF& rect, const record::ZonePicture& picture);

} // namespace zonedrawing
