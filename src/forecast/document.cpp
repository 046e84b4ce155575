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
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QImage>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <utility>
#include <stdexcept>

namespace document {

// Turns one list of blocks into either fixed pages, for PDF or another paged device, or an
// OpenDocument text. Two builders visit the same blocks: Pages places everything itself in device
// units, and OdtBuilder fills a QTextDocument and leaves the flow over pages to the program that
// opens it. render() runs Pages twice, first without a painter to learn the page total, then
// painting, so both runs must advance by the same heights. toPdf() and toOdt() return the finished
// bytes, and the save functions write those to a path.
const QString title = QStringLiteral("Прогноз последствий аварии на химически опасном объекте");

namespace {

const QString fontFamily = QStringLiteral("DejaVu Sans");

QString creator() {
    return QStringLiteral("zarn %1").arg(QStringLiteral(ZARN_VERSION));
}

// The document's XMP packet: the title, subject and keywords, the program that made it and when.
QByteArray xmpMetadata(const Document& doc) {
    // The subject and keywords are free text, so &, < and > have to be escaped or the packet is no
    // longer XML. The keywords in `bag` are escaped one by one, as the tags round them must stay.
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
    QString bag;
    for (const QString& word : doc.keywords)
        bag += QStringLiteral("<rdf:li>") + escaped(word) + QStringLiteral("</rdf:li>");
    // One arg() call fills all the places in a single pass, so a %1 inside the subject stays as it
    // is; chained calls would replace it. %5 stands twice and takes the program's name both times.
    const QString xmp =
        QStringLiteral(
            "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
            "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
            "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt>"
            "</dc:description>\n"
            "<dc:subject><rdf:Bag>%3</rdf:Bag></dc:subject>\n"
            "<pdf:Keywords>%4</pdf:Keywords>\n"
            "<pdf:Producer>%5</pdf:Producer>\n"
            "<xmp:CreatorTool>%5</xmp:CreatorTool>\n"
            "<xmp:CreateDate>%6</xmp:CreateDate>\n"
            "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
            .arg(escaped(title), escaped(doc.subject), bag, escaped(doc.keywords.join(QStringLiteral(", "))),
                 escaped(creator()), doc.made.toString(Qt::ISODate));
    return xmp.toUtf8();
}

// Falls back to the system's general font when the named family is not installed, so line breaks
// and page counts can differ between machines.
QFont pointFont(double points, bool bold = false) {
    QFont out = QFontDatabase::hasFamily(fontFamily) ? QFont(fontFamily)
                                                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    out.setPointSizeF(points);
    out.setBold(bold);
    // Laid out from the outlines' own advances, so that a page breaks its lines alike at every
    // resolution, saved or printed, whatever hinting the screen's text is given.
    out.setHintingPreference(QFont::PreferNoHinting);
    return out;
}

// Lays the document out page by page; paints only when it has a painter, so that a first run without one
// counts the pages.
class Pages {
public:
    // The width and height are taken once, so the page layout and resolution must be set before
    // this is built. The body ends 4 mm above the footer line.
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
            // After a page break m_y has to stay 0: a gap would move the next block down, and a
            // second break in a row would then leave a blank page.
            if (!std::holds_alternative<PageBreak>(block))
                m_y += mm(3);
        }
        footer();
    }

    int pages() const { return m_page; }

private:
    // Turns millimetres into device units: at 600 dots per inch, 4 mm is 4 * 600 / 25.4, about
    // 94.5 units. The vertical resolution serves for widths too.
    double mm(double value) const { return value * m_device.logicalDpiY() / 25.4; }

    double lineHeight(const QFont& f) const { return QFontMetricsF(f, &m_device).lineSpacing(); }

    // An empty line still takes one line's height, so blank lines keep their space. The 1e9 height
    // leaves the text free to wrap as far down as it needs, and the wrap flag must be the one
    // text() draws with.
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

    // The footer goes first, while m_page is still the number of the page being left. The cast is
    // reached only with a painter, which render() gives together with a QPagedPaintDevice.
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
        // The footer lies below m_bottom, outside the body's clip, so clipping goes off; newPage()
        // sets it again for the next page.
        m_painter->setClipping(false);
        m_painter->setFont(m_footerFont);
        m_painter->setPen(Qt::black);
        const double h = lineHeight(m_footerFont);
        m_painter->drawText(QRectF(0, m_device.height() - h, m_width, h), Qt::AlignRight,
                            QStringLiteral("стр. %1 из %2").arg(m_page).arg(m_total));
    }

    void text(const QFont& f, const QRectF& rect, int flags, const QString& line) {
        if (!m_painter)
            return;
        m_painter->setFont(f);
        m_painter->setPen(Qt::black);
        m_painter->drawText(rect, flags | Qt::TextWordWrap, line);
    }

    // Each entry of `lines` is measured and moved as a whole: a page can change between two
    // entries, but not inside a wrapped one.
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
        // Equal columns are the fallback when the weights do not match the column count or add up
        // to nothing. Otherwise the width is shared out, a negative weight counting as 0: weights
        // 1 and 3 give a quarter and three quarters.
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
        // Pages count from 1, so 0 makes the first row draw the header.
        int headerPage = 0;
        for (const QStringList& row : t.rows) {
            const double h = rowHeight(m_tableFont, widths, row);
            room(h);
            // Each page of the table opens with the header, which never stays alone at the foot of a page.
            if (hasHeader && headerPage != m_page) {
                // The row alone may fit where the row with the header does not: with 100 units
                // left, a row of 60 passes the first check, but with a header of 50 it needs 110
                // and a new page starts. On a page just begun m_y is 0 and this does nothing.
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

    // The 1.2 mm on each side must match the inset that drawRow() gives the text: it narrows the
    // wrapping width and is added back to the height.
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
        // Outside the painter's test, as the counting run has to move down as well.
        m_y += h;
    }

    void add(const PageBreak&) {
        if (m_y > 0)
            newPage();
    }

    void add(const Drawing& d) {
        const double captionHeight = d.caption.isEmpty() ? 0 : textHeight(m_textFont, m_width, d.caption);
        // A drawing taller than the page is made lower, so that it, 1 mm and the caption just fit
        // one page; a caption that leaves no room gives an area of height 0.
        const double h = std::min(mm(d.heightMm), m_bottom - captionHeight - mm(1));
        room(h + captionHeight + mm(1));
        const QRectF area(0, m_y, m_width, std::max(h, 0.0));
        // save() and restore() keep whatever the callback does to the pen, transform or clip from
        // reaching what follows; IntersectClip narrows the body's clip to the area instead of
        // replacing it.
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
    // Top of the free space on the current page; 0 means that nothing has been placed on it.
    double m_y = 0;
    int m_page = 1;
};

} // namespace

int render(const Document& doc, QPagedPaintDevice& device) {
    // The layout comes before both Pages objects, which take the device's size when built. A4 is
    // 210 mm wide, and the side margins of 20 and 15 leave 175 mm for the text.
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
        writer.setCreator(creator());
        writer.setDocumentXmpMetadata(xmpMetadata(doc));
        writer.setResolution(600);
        render(doc, writer);
    }
    buffer.close();
    return bytes;
}

namespace {

// One OpenDocument text of the blocks: the headings and paragraphs as blocks of text, the tables as
// tables with their column widths in proportion, each drawing as a picture painted at 200 dots per inch.
class OdtBuilder {
public:
    explicit OdtBuilder(QTextDocument& out) : m_doc(out), m_cursor(&out) {
        m_doc.setDefaultFont(pointFont(10));
    }

    void run(const Document& doc) {
        block(Qt::AlignHCenter);
        m_cursor.insertText(title, charFormat(14, true));
        block(Qt::AlignHCenter);
        m_cursor.insertText(QStringLiteral("Дата и время составления: ") +
                                doc.made.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                            charFormat(10, false));
        for (const Block& b : doc.blocks)
            std::visit([this](const auto& item) { add(item); }, b);
    }

private:
    static QTextCharFormat charFormat(double points, bool bold) {
        QTextCharFormat f;
        f.setFont(pointFont(points, bold));
        return f;
    }

    void block(Qt::Alignment align = Qt::AlignLeft) {
        QTextBlockFormat f;
        f.setAlignment(align);
        // A page break is only a flag until a block follows; exchange() reads and clears it, so it
        // applies to one block, and a break with nothing after it leaves no trace.
        if (std::exchange(m_pageBreak, false))
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // A new QTextDocument already has one empty block, which the first call formats instead of
        // adding another; insertBlock() would leave a blank line above the title.
        if (std::exchange(m_first, false))
            m_cursor.setBlockFormat(f);
        else
            m_cursor.insertBlock(f);
    }

    void add(const Paragraph& p) {
        for (const QString& line : p.lines) {
            block();
            m_cursor.insertText(line, charFormat(p.heading ? 11 : 10, p.heading));
        }
    }

    void add(const Table& t) {
        int columns = static_cast<int>(t.header.size());
        for (const QStringList& row : t.rows)
            columns = std::max(columns, static_cast<int>(row.size()));
        const bool hasHeader = !t.header.isEmpty();
        const int rows = static_cast<int>(t.rows.size()) + (hasHeader ? 1 : 0);
        // Returns before block(), so a waiting page break is kept for the next item.
        if (columns == 0 || rows == 0)
            return;
        block();
        QTextTableFormat format;
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        double sum = 0;
        for (double w : t.weights)
            sum += std::max(w, 0.0);
        // The same sharing as in Pages, in percent: weights 1 and 3 give 25 and 75. Without usable
        // weights no constraints are set.
        if (t.weights.size() == static_cast<std::size_t>(columns) && sum > 0) {
            QList<QTextLength> widths;
            for (double w : t.weights)
                widths << QTextLength(QTextLength::PercentageLength, 100 * std::max(w, 0.0) / sum);
            format.setColumnWidthConstraints(widths);
        }
        if (hasHeader)
            format.setHeaderRowCount(1);
        QTextTable* table = m_cursor.insertTable(rows, columns, format);
        const auto fill = [&](int row, const QStringList& cells, bool bold) {
            for (int c = 0; c < cells.size() && c < columns; ++c)
                table->cellAt(row, c).firstCursorPosition().insertText(cells[c], charFormat(9, bold));
        };
        if (hasHeader)
            fill(0, t.header, true);
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            fill(static_cast<int>(r) + (hasHeader ? 1 : 0), t.rows[r], false);
        // insertTable() leaves the cursor in the first cell, so without this the next block would
        // be written inside the table.
        m_cursor.movePosition(QTextCursor::End);
    }

    void add(const Drawing& d) {
        constexpr double dpi = 200;
        constexpr double widthMm = 175;
        // The width is the text width that render() leaves on A4: 175 mm at 200 dots per inch is
        // 1378 dots. The height follows heightMm at the same scale.
        const QSize size(qRound(widthMm / 25.4 * dpi), qRound(d.heightMm / 25.4 * dpi));
        QImage image(size, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        if (d.paint) {
            QPainter painter(&image);
            d.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        // The counter gives each picture its own name; with a shared one a later image would
        // replace the earlier in the document's resources.
        const QString name = QStringLiteral("drawing%1.png").arg(++m_drawings);
        m_doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        block(Qt::AlignHCenter);
        QTextImageFormat picture;
        picture.setName(name);
        // In the document's units, points.
        picture.setWidth(widthMm / 25.4 * 72);
        picture.setHeight(d.heightMm / 25.4 * 72);
        m_cursor.insertImage(picture);
        if (!d.caption.isEmpty()) {
            block(Qt::AlignHCenter);
            m_cursor.insertText(d.caption, charFormat(10, false));
        }
    }

    void add(const PageBreak&) { m_pageBreak = true; }

    QTextDocument& m_doc;
    QTextCursor m_cursor;
    bool m_first = true;
    bool m_pageBreak = false;
    int m_drawings = 0;
};

} // namespace

QByteArray toOdt(const Document& doc) {
    QTextDocument content;
    OdtBuilder(content).run(doc);
    content.setMetaInformation(QTextDocument::DocumentTitle, title);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    // write() reports failure by its result, so it becomes an exception here and saveOdt() leaves
    // before touching the path.
    if (!writer.write(&content))
        throw std::runtime_error("Не удаётся составить документ OpenDocument");
    buffer.close();
    return bytes;
}

// Each made whole in memory, where the writer cannot fail, then written whole or not at all, each step's
// error checked and told with the system's reason.
void savePdf(const Document& doc, const QString& path) {
    text::writeFileAtomically(path, toPdf(doc));
}

void saveOdt(const Document& doc, const QString& path) {
    text::writeFileAtomically(path, toOdt(doc));
}

} // namespace document
