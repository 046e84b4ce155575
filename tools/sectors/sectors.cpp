// Draws the four sector pictures 360.bmp, 180.bmp, 90.bmp and 45.bmp into the folder given as the only
// argument. Each shows the sector of possible contamination of its angle, opening downwind from the
// source point, with the wind arrow above it; the wind blows from left to right in every picture.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int width = 273;
constexpr int height = 217;
constexpr double radius = 80;

const QColor background(250, 250, 246);
const QColor sectorFill(240, 176, 64, 150);
const QColor sectorEdge(176, 96, 16);
const QColor windColour(30, 70, 150);
const QColor sourceColour(200, 30, 30);

void drawWindArrow(QPainter& p) {
    const QPointF from(16, 22);
    const QPointF to(76, 22);
    p.setPen(QPen(windColour, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    QPainterPath head;
    head.moveTo(to + QPointF(4, 0));
    head.lineTo(to + QPointF(-8, -6));
    head.lineTo(to + QPointF(-8, 6));
    head.closeSubpath();
    p.fillPath(head, windColour);
    p.setPen(windColour);
    p.drawText(QRectF(from.x(), from.y() + 6, 80, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ветер"));
}

// The sector of `angle` degrees with its apex at `source`, halved by the downwind axis.
void drawSector(QPainter& p, QPointF source, int angle) {
    const QRectF circle(source.x() - radius, source.y() - radius, 2 * radius, 2 * radius);
    QPainterPath sector;
    if (angle >= 360) {
        sector.addEllipse(circle);
    } else {
        sector.moveTo(source);
        // Qt counts angles counter-clockwise from three o'clock, which is downwind here.
        sector.arcTo(circle, -angle / 2.0, angle);
        sector.closeSubpath();
    }
    p.setPen(QPen(sectorEdge, 1.5));
    p.setBrush(sectorFill);
    p.drawPath(sector);

    // The downwind axis through the sector.
    p.setPen(QPen(sectorEdge, 1, Qt::DashLine));
    p.drawLine(source, source + QPointF(radius + 12, 0));

    if (angle < 360) {
        // The angle's arc near the apex.
        const double r = 26;
        p.setPen(QPen(sectorEdge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), static_cast<int>(-angle / 2.0 * 16),
                  angle * 16);
    }
}

void drawSource(QPainter& p, QPointF source) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(sourceColour);
    p.drawEllipse(source, 4.5, 4.5);
}

QImage drawnSector(int angle) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(background);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);

    // The full circle stands around the source; a sector opens to the right of it.
    const QPointF source = angle >= 360 ? QPointF(width / 2.0, 125) : QPointF(70, 125);
    drawSector(p, source, angle);
    drawSource(p, source);
    drawWindArrow(p);

    p.setPen(Qt::black);
    p.drawText(QRectF(width - 96, 8, 88, 16), Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("φ = %1°").arg(angle));
    p.end();
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    // Drawn at build time, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (int angle : {360, 180, 90, 45}) {
        const QString path = folder.filePath(QStringLiteral("%1.bmp").arg(angle));
        if (!drawnSector(angle).save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
