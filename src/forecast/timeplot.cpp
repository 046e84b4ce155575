// The zone over time drawn as a plot.
#include "forecast/timeplot.h"

#include "forecast/zonedrawing.h"
#include "text/Reading.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace timeplot {

namespace {

// Plots the zone's depth, front and area against the hours since the accident, with kilometres on
// the left axis and square kilometres on the right. Painting and the axis query both get their
// geometry from scaleOf, so they agree as long as they are given the same rectangle, font and
// series. The text readout uses the series alone, and the page version runs the ordinary plot
// through a scaled painter. No state is kept between calls.
const QColor depthColour(0, 0, 0);
const QColor frontColour(30, 90, 200);
const QColor areaColour(20, 140, 60);
const QColor reachedColour(200, 0, 0);
const QColor placeColour(120, 120, 120);

// The plotting area inside `rect`: room for the axes' numbers at the sides and below, the legend above.
QRectF inner(const QRectF& rect, const QFontMetricsF& metrics) {
    // The margins are measured from the font, so larger text shrinks the plotting area and not the
    // room for the numbers. The two line heights below hold the time labels and the caption under
    // them.
    const double side = metrics.horizontalAdvance(QStringLiteral("0000,0")) + 8;
    return rect.adjusted(side, metrics.height() * 2.5, -side, -metrics.height() * 2);
}

// Maps values to painter coordinates. Heights are subtracted from the bottom because the painter's
// y grows downward: with km = 12, a value of 3 lies a quarter of the way up. All three mappings
// divide by an axis length, so those must be above zero, which scaleOf sees to.
struct Scale {
    QRectF area;
    double hours = 0; // the right end of the time axis
    double km = 0;    // the top of the left axis
    double km2 = 0;   // the top of the right axis

    double x(double h) const { return area.left() + area.width() * h / hours; }
    double yKm(double v) const { return area.bottom() - area.height() * v / km; }
    double yKm2(double v) const { return area.bottom() - area.height() * v / km2; }
};

// The axes' tops: the depth's and the places' largest distance with room above (the front may run out of
// the top, which is where it passes beyond every place), the area's largest.
std::optional<Scale> scaleOf(const QRectF& rect, const QFontMetricsF& metrics, const Series& series) {
    // The last point's time is taken as the end of the axis, so the series must be in order of
    // time. The negated comparison also turns away a NaN, which a plain "<= 0" would let through.
    if (series.zone.empty() || !(series.zone.back().hours > 0))
        return std::nullopt;
    Scale s;
    s.area = inner(rect, metrics);
    s.hours = series.zone.back().hours;
    for (const calc::ZoneAtTime& z : series.zone) {
        // A missing value counts as zero here, so it never raises the top.
        s.km = std::max(s.km, static_cast<double>(z.depth.value_or(0)));
        s.km2 = std::max(s.km2, static_cast<double>(z.actualArea.value_or(0)));
    }
    for (const PlaceLine& p : series.places)
        s.km = std::max(s.km, p.distance);
    // A largest distance of 10 gives a top of 12. When nothing is above zero the top becomes 1,
    // which keeps the mappings from dividing by zero.
    s.km = s.km > 0 ? s.km * 1.2 : 1;
    s.km2 = s.km2 > 0 ? s.km2 * 1.2 : 1;
    return s;
}

// Draws one field of the points, chosen by pointer to member, against either axis. A missing value
// breaks the line: the next known point starts a new stretch with moveTo, so no line is drawn
// across times that have no value.
void curve(QPainter& painter, const Scale& s, const Series& series, const QPen& pen,
           std::optional<float> calc::ZoneAtTime::*value, bool rightAxis) {
    QPainterPath path;
    bool drawing = false;
    for (const calc::ZoneAtTime& z : series.zone) {
        const std::optional<float>& v = z.*value;
        if (!v) {
            drawing = false;
            continue;
        }
        const QPointF p(s.x(z.hours), rightAxis ? s.yKm2(*v) : s.yKm(*v));
        if (drawing)
            path.lineTo(p);
        else
            path.moveTo(p);
        drawing = true;
    }
    painter.setPen(pen);
    // drawPath also fills with the current brush, so without this the space under the curve could
    // be painted over.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QString minutesText(double hours) {
    return reading::clock(std::llround(hours * 60));
}

// A time on the axis, short: "1:30".
QString axisTime(double hours) {
    // The whole time is rounded to minutes before it is split. For 1.999 hours this gives 120
    // minutes and "2:00", where rounding the minutes alone would give "1:60".
    const long long minutes = std::llround(hours * 60);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

} // namespace

// The font must be the one the painter will use, since the margins are measured from it. Nothing
// is returned in the same cases where paintPlot writes a message in place of the axes.
std::optional<TimeAxis> timeAxis(const QRectF& rect, const QFont& font, const Series& series) {
    const std::optional<Scale> s = scaleOf(rect, QFontMetricsF(font), series);
    if (!s)
        return std::nullopt;
    return TimeAxis{s->area, s->hours};
}

QString readout(const Series& series, double hours) {
    if (series.zone.empty())
        return QString();
    // Picks a computed point and does not interpolate, so the text shows that point's time and not
    // the one asked for. On a tie min_element keeps the earlier: between points at 1 and 2 hours,
    // 1.5 reads as 1.
    const auto nearest = std::min_element(series.zone.begin(), series.zone.end(),
                                          [hours](const calc::ZoneAtTime& a, const calc::ZoneAtTime& b) {
                                              return std::abs(a.hours - hours) < std::abs(b.hours - hours);
                                          });
    const auto text = [](const std::optional<float>& v, const QString& unit) {
        return v ? reading::rounded(*v) + u' ' + unit : QStringLiteral("—");
    };
    return QStringLiteral("%1: глубина %2, фронт %3, площадь %4")
        .arg(minutesText(nearest->hours), text(nearest->depth, QStringLiteral("км")),
             text(nearest->front, QStringLiteral("км")), text(nearest->actualArea, QStringLiteral("км²")));
}

// Restores the painter on every way out, so an added early return must do so too. The text in why
// is shown only when the series gives no scale.
void paintPlot(QPainter& painter, const QRectF& rect, const Series& series, const QString& why) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, Qt::white);
    const QFontMetricsF metrics(painter.font());
    const std::optional<Scale> scale = scaleOf(rect, metrics, series);
    if (!scale) {
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
                         why.isEmpty() ? QStringLiteral("Зона во времени не рассчитана") : why);
        painter.restore();
        return;
    }
    const Scale& s = *scale;

    // Axes with round steps.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(s.area.bottomLeft(), s.area.bottomRight());
    painter.drawLine(s.area.bottomLeft(), s.area.topLeft());
    painter.drawLine(s.area.bottomRight(), s.area.topRight());
    const double kmStep = zonedrawing::roundLength(s.km / 4);
    const double km2Step = zonedrawing::roundLength(s.km2 / 4);
    const double h = metrics.height();
    // As many times on the axis as fit with room between them.
    const double labels =
        std::max(2.0, s.area.width() / (metrics.horizontalAdvance(QStringLiteral("00:00")) * 2.5));
    // The step is rounded in minutes and then turned back into hours. For 4 hours and room for 8
    // labels, 4 / 8 * 60 = 30 goes into the rounding.
    const double hourStep = zonedrawing::roundLength(s.hours / labels * 60) / 60;
    // The loops below advance by these steps, and a step of zero or NaN would keep them from
    // working through the axis.
    if (!(kmStep > 0 && km2Step > 0 && hourStep > 0)) {
        painter.restore();
        return;
    }
    // Adding the step repeatedly gathers floating-point error; the small allowance keeps a label
    // that falls exactly on the top.
    for (double v = 0; v <= s.km * 1.0001; v += kmStep) {
        const double y = s.yKm(v);
        painter.setPen(QColor(225, 225, 225));
        painter.drawLine(QPointF(s.area.left(), y), QPointF(s.area.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect.left(), y - h / 2, s.area.left() - rect.left() - 4, h),
                         Qt::AlignRight | Qt::AlignVCenter, reading::rounded(v));
    }
    // Only the left axis has grid lines. The black pen is still set from the loop above, which
    // runs at least once, for zero.
    for (double v = 0; v <= s.km2 * 1.0001; v += km2Step)
        painter.drawText(QRectF(s.area.right() + 4, s.yKm2(v) - h / 2, rect.right() - s.area.right() - 4, h),
                         Qt::AlignLeft | Qt::AlignVCenter, reading::rounded(v));
    // Each label is centred in a box 80 wide around its tick.
    for (double t = 0; t <= s.hours * 1.0001; t += hourStep)
        painter.drawText(QRectF(s.x(t) - 40, s.area.bottom() + 2, 80, h), Qt::AlignCenter, axisTime(t));
    painter.drawText(QRectF(rect.left(), s.area.top() - h * 1.2, s.area.left() - rect.left() + 40, h),
                     Qt::AlignLeft, QStringLiteral("км"));
    painter.drawText(
        QRectF(s.area.right() - 40, s.area.top() - h * 1.2, rect.right() - s.area.right() + 40, h),
        Qt::AlignRight, QStringLiteral("км²"));
    painter.drawText(QRectF(s.area.left(), s.area.bottom() + h, s.area.width(), h), Qt::AlignCenter,
                     QStringLiteral("время после аварии, ч:мин"));

    // Each place's distance across, named at the right.
    for (const PlaceLine& p : series.places) {
        // scaleOf counted every place's distance, so even the farthest lies at 1 / 1.2 of the
        // height or lower, about 83 percent.
        const double y = s.yKm(p.distance);
        const QColor colour = p.reached ? reachedColour : placeColour;
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.drawLine(QPointF(s.area.left(), y), QPointF(s.area.right(), y));
        painter.setPen(colour);
        painter.drawText(QRectF(s.area.left() + 4, y - h, s.area.width() - 8, h),
                         Qt::AlignRight | Qt::AlignBottom, p.name);
    }

    // A save of its own, so the clip ends before the legend, which is drawn above the area and
    // would be cut away. The clip is what stops the front at the top of the plot; the extra unit
    // on each side spares lines running along the edge.
    painter.save();
    painter.setClipRect(s.area.adjusted(-1, -1, 1, 1));
    // The front over the depth, so that it shows where the two run together.
    curve(painter, s, series, QPen(areaColour, 2), &calc::ZoneAtTime::actualArea, true);
    curve(painter, s, series, QPen(depthColour, 2.5), &calc::ZoneAtTime::depth, false);
    curve(painter, s, series, QPen(frontColour, 1.5, Qt::DashLine), &calc::ZoneAtTime::front, false);
    painter.restore();

    // The legend above.
    struct Entry {
        QString text;
        QPen pen;
    };
    const Entry legend[] = {{QStringLiteral("глубина зоны, км"), QPen(depthColour, 2.5)},
                            {QStringLiteral("фронт облака, км"), QPen(frontColour, 1.5, Qt::DashLine)},
                            {QStringLiteral("площадь факт. заражения, км²"), QPen(areaColour, 2)}};
    // A running left edge: each entry takes 28 for its line sample and gap, then its text, then 16
    // of space. A text 100 wide moves the next entry by 144.
    double x = s.area.left();
    const double y = rect.top() + h * 0.8;
    for (const Entry& e : legend) {
        painter.setPen(e.pen);
        painter.drawLine(QPointF(x, y), QPointF(x + 24, y));
        painter.setPen(Qt::black);
        const double width = metrics.horizontalAdvance(e.text);
        painter.drawText(QRectF(x + 28, y - h / 2, width + 4, h), Qt::AlignLeft | Qt::AlignVCenter, e.text);
        x += 28 + width + 16;
    }
    painter.restore();
}

void paintOnPage(QPainter& painter, const QRectF& rect, const Series& series) {
    // The plot's fixed sizes are meant for 96 dots to the inch, so the painter is scaled by the
    // device's resolution. At 1200 dots the factor is 12.5, and a rectangle 6000 wide is laid out
    // as 480. A painter without a device is left unscaled.
    const double scale = painter.device() ? painter.device()->logicalDpiX() / 96.0 : 1.0;
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    // The page's text is laid out from the outlines, whatever hinting the screen's text is given.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Must be set before paintPlot, which takes its measurements from the painter's font.
    painter.setFont(font);
    // The origin has already been moved to the rectangle's corner, so the plot starts at zero and
    // only the size is divided by the scale.
    paintPlot(painter, QRectF(0, 0, rect.width() / scale, rect.height() / scale), series);
    painter.restore();
}

} // namespace timeplot
