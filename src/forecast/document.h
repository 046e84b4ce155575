// The forecast as a document: A4 pages with the title, the time it was made and the caller's blocks, for
// PDF and for print.
//
// The pages are laid out twice with the same metrics: once to count them, once to paint them, so that every
// footer can say "стр. N из M". A table row is never split: a row that does not fit goes to the next page,
// where the table's header row repeats. The text is set in DejaVu Sans where the machine has it; the PDF
// embeds the subset of the font it uses, so it shows the same text on any machine and its text can be
// extracted.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace document {

// The document's title, the first line of the first page.
extern const QString title;

// Lines of text, each wrapped at the page width; an empty line is a blank line. A heading is set larger and
// in bold, and never stays alone at the foot of a page.
struct Paragraph {
    QStringList lines;
    bool heading = false;
};

// Rows of cells; a cell's text may hold line breaks. An empty header means none. Column widths are in
// proportion to `weights` when it has one weight per column, equal otherwise.
struct Table {
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<double> weights;
};

// A picture painted by the caller into the rectangle it is given (device pixels), with a caption below.
struct Drawing {
    QString caption;
    double heightMm = 80;
    std::function<void(QPainter&, const QRectF&)> paint;
};

// What follows starts on a new page.
struct PageBreak {};

using Block = std::variant<Paragraph, Table, Drawing, PageBreak>;

struct Document {
    QDateTime made;
    std::vector<Block> blocks;
    // What the document is about and the words to find it by, for the file's metadata.
    QString subject;
    QStringList keywords;
};

// Sets the device to A4 portrait and paints the document on it; returns the number of pages. Throws
// std::runtime_error when the device cannot be painted on (a printer that is not there).
int render(const Document& doc, QPagedPaintDevice& device);

// The document as the bytes of a PDF file: its title, the program and its version as the creator, the
// subject and the keywords in the XMP metadata, the fonts embedded.
QByteArray toPdf(const Document& doc);

// The document as the bytes of an OpenDocument text: the same text, tables and pictures, for an office
// suite to edit; pages are the suite's own.
QByteArray toOdt(const Document& doc);

// Writes the PDF to `path` whole or not at all: into a temporary file beside it, renamed over it when
// complete. Throws text::FileError naming the file and the reason when it cannot be written.
void savePdf(const Document& doc, const QString& path);

// The same for the OpenDocument text.
void saveOdt(const Document& doc, const QString& path);

} // namespace document
