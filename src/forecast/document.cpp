// The forecast as a document: A4 pages with the title, the time it was made and the caller's blocks.
#include "forecast/document.h"

#include "text/Errors.h"
#include "text/Files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <stdexcept>

namespace document {

const QString title = QStringLiteral("Прогноз последствий аварии на химически опасном объекте");

namespace {

const QString fontFamily = QStringLiteral("DejaVu Sans");

QFont pointFont(double points, bool bold = false) {
    QFont out = QFontDatabase::hasFamily(fontFamily) ? QFont(fontFamily)
                                                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    out.setPointSizeF(points);
    out.setBold(bold);
    return out;
}

// Lays the document out page by page; paints only when it has a painter, so that a first run without one
// counts the pages.
class Pages {
public:
    Pages(QPaintDevice& device, QPainter* painter, int total)
        : m_device(device), m_painter(painter), m_total(total), m_width(device.width()),
          m_textFont(pointFont(10)), m_headingFont(pointFont(11, true)), m_tableFont(pointFont(9)),
          m_headerFont(pointFont(9, true)), m_footerFont(pointFont(8)) {
        m_bottom = device.height() - lineHeight(m_footerFont) - mm(4);
    }

    void run(const Document& doc) {
        clipBody();
        paragraph(pointFont(14, true), {title}, Qt::AlignHCenter);
        paragraph(m_textFont,
                  {QStringLiteral("Дата и время составления: ") +
                   doc.made.toString(QStringLiteral("dd.MM.yyyy HH:mm"))},
                  Qt::AlignHCenter);
        m_y += mm(4);
        for (const Block& block : doc.blocks) {
            std::visit([this](const auto& b) { add(b); }, block);
            m_y += mm(3);
        }
        footer();
    }

    int pages() const { return m_page; }

private:
    double mm(double value) const { return value * m_device.logicalDpiY() / 25.4; }

    double lineHeight(const QFont& f) const { return QFontMetricsF(f, &m_device).lineSpacing(); }

    double textHeight(const QFont& f, double width, const QString& text) const {
        if (text.isEmpty())
            return lineHeight(f);
        return QFontMetricsF(f, &m_device)
            .boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text)
            .height();
    }

    // Starts a new page when `height` does not fit below the current position, unless the page is still
    // empty: what is taller than a page goes on a page of its own.
    void room(double height) {
        if (m_y > 0 && m_y + height > m_bottom)
            newPage();
    }

    void newPage() {
        footer();
        if (m_painter)
            static_cast<QPagedPaintDevice&>(m_device).newPage();
        ++m_page;
        m_y = 0;
        clipBody();
    }

    // What is taller than a page is cut at the foot of the body, above the page number.
    void clipBody() {
        if (m_painter)
            m_painter->setClipRect(QRectF(0, 0, m_width, m_bottom));
    }

    void footer() {
        if (!m_painter)
            return;
        m_painter->setClipping(false);
        m_painter->setFont(m_footerFont);
        m_painter->setPen(Qt::black);
        const double h = lineHeight(m_footerFont);
        m_painter->drawText(QRectF(0, m_device.height() - h, m_width, h), Qt::AlignHCenter,
                            QStringLiteral("стр. %1 из %2").arg(m_page).arg(m_total));
    }

    void text(const QFont& f, const QRectF& rect, int flags, const QString& line) {
        if (!m_painter)
            return;
        m_painter->setFont(f);
        m_painter->setPen(Qt::black);
        m_painter->drawText(rect, flags | Qt::TextWordWrap, line);
    }

    void paragraph(const QFont& f, const QStringList& lines, int flags = Qt::AlignLeft) {
        for (const QString& line : lines) {
            const double h = textHeight(f, m_width, line);
            room(h);
            text(f, QRectF(0, m_y, m_width, h), flags, line);
            m_y += h;
        }
    }

    void add(const Paragraph& p) {
        if (!p.heading) {
            paragraph(m_textFont, p.lines);
            return;
        }
        // The heading keeps one line of what follows it on its page.
        double height = lineHeight(m_textFont);
        for (const QString& line : p.lines)
            height += textHeight(m_headingFont, m_width, line);
        room(height);
        paragraph(m_headingFont, p.lines);
    }

    void add(const Table& t) {
        std::size_t columns = t.header.size();
        for (const QStringList& row : t.rows)
            columns = std::max(columns, static_cast<std::size_t>(row.size()));
        if (columns == 0)
            return;
        std::vector<double> widths(columns, m_width / columns);
        if (t.weights.size() == columns) {
            double sum = 0;
            for (double w : t.weights)
                sum += std::max(w, 0.0);
            if (sum > 0)
                for (std::size_t i = 0; i < columns; ++i)
                    widths[i] = m_width * std::max(t.weights[i], 0.0) / sum;
        }
        const bool hasHeader = !t.header.isEmpty();
        const double headerHeight = hasHeader ? rowHeight(m_headerFont, widths, t.header) : 0;
        int headerPage = 0;
        for (const QStringList& row : t.rows) {
            const double h = rowHeight(m_tableFont, widths, row);
            room(h);
            // Each page of the table opens with the header, which never stays alone at the foot of a page.
            if (hasHeader && headerPage != m_page) {
                room(headerHeight + h);
                drawRow(m_headerFont, widths, t.header, headerHeight, true);
                headerPage = m_page;
            }
            drawRow(m_tableFont, widths, row, h, false);
        }
        if (t.rows.empty() && hasHeader) {
            room(headerHeight);
            drawRow(m_headerFont, widths, t.header, headerHeight, true);
        }
    }

    double rowHeight(const QFont& f, const std::vector<double>& widths, const QStringList& cells) const {
        double h = lineHeight(f);
        for (int i = 0; i < cells.size(); ++i)
            h = std::max(h, textHeight(f, widths[i] - 2 * mm(1.2), cells[i]));
        return h + 2 * mm(1.2);
    }

    void drawRow(const QFont& f, const std::vector<double>& widths, const QStringList& cells, double h,
                 bool header) {
        double x = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QRectF cell(x, m_y, widths[i], h);
            if (m_painter) {
                if (header)
                    m_painter->fillRect(cell, QColor(230, 230, 230));
                m_painter->setPen(QPen(Qt::black, mm(0.2)));
                m_painter->drawRect(cell);
            }
            if (static_cast<int>(i) < cells.size())
                text(f, cell.adjusted(mm(1.2), mm(1.2), -mm(1.2), -mm(1.2)), Qt::AlignLeft | Qt::AlignTop,
                     cells[static_cast<int>(i)]);
            x += widths[i];
        }
        m_y += h;
    }

    void add(const Drawing& d) {
        const double captionHeight = d.caption.isEmpty() ? 0 : textHeight(m_textFont, m_width, d.caption);
        const double h = std::min(mm(d.heightMm), m_bottom - captionHeight - mm(1));
        room(h + captionHeight + mm(1));
        const QRectF area(0, m_y, m_width, std::max(h, 0.0));
        if (m_painter && d.paint) {
            m_painter->save();
            m_painter->setClipRect(area, Qt::IntersectClip);
            d.paint(*m_painter, area);
            m_painter->restore();
        }
        m_y += area.height() + mm(1);
        if (captionHeight > 0) {
            text(m_textFont, QRectF(0, m_y, m_width, captionHeight), Qt::AlignHCenter, d.caption);
            m_y += captionHeight;
        }
    }

    QPaintDevice& m_device;
    QPainter* m_painter;
    int m_total;
    double m_width;
    QFont m_textFont;
    QFont m_headingFont;
    QFont m_tableFont;
    QFont m_headerFont;
    QFont m_footerFont;
    double m_bottom = 0;
    double m_y = 0;
    int m_page = 1;
};

} // namespace

int render(const Document& doc, QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
    Pages count(device, nullptr, 0);
    count.run(doc);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Не удаётся начать печать документа");
    Pages pages(device, &painter, count.pages());
    pages.run(doc);
    painter.end();
    return pages.pages();
}

QByteArray toPdf(const Document& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("zarn"));
        writer.setResolution(600);
        render(doc, writer);
    }
    buffer.close();
    return bytes;
}

void savePdf(const Document& doc, const QString& path) {
    // Made whole in memory, where the writer cannot fail, then written whole or not at all, each step's
    // error checked and told with the system's reason.
    text::writeFileAtomically(path, toPdf(doc));
}

} // namespace document
