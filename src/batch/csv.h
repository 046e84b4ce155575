// Streaming CSV: records read one at a time from a device and written one at a time to another.
//
// Fields follow RFC 4180: a field holding the separator, a quote or a line end is quoted, and a quote
// inside it is doubled. A record may span several lines inside quotes; lines may end in CR LF or LF.
// Only the bytes of one chunk and of the current record are held, so memory does not grow with the file.
// A Splitter cuts the bytes of a file into pieces of whole records, which Readers may parse independently.
#pragma once

#include "text/NumberText.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>
#include <stdexcept>

class QIODevice;

namespace csv {

enum class Encoding { Utf8, Windows1251 };

// A malformed record: the physical line and the 1-based field where the fault was found, and a Russian
// description of the fault.
class FormatError : public std::runtime_error {
public:
    FormatError(qint64 line, int field, const QString& what);
    qint64 line() const { return m_line; }
    int field() const { return m_field; }
    const QString& what_() const { return m_what; }

private:
    qint64 m_line;
    int m_field;
    QString m_what;
};

// Longest record read: a longer one is a fault of the file rather than a row, and the bound keeps what a
// reader holds small whatever the file. The reader counts characters, the splitter bytes.
inline constexpr qsizetype maxRecordBytes = 1 << 20;

// Why a piece of a file ends inside a record: it ran past maxRecordBytes, and the rest of the file either
// closes its quote (Overlong) or does not (QuoteLeftOpen).
enum class CutShort { No, Overlong, QuoteLeftOpen };

class Reader {
public:
    // Reads from `device`, which must stay open while the reader is used. UTF-8 input that is the start of
    // a file may begin with a byte order mark, which is not part of the first field; a piece from within a
    // file (`startOfFile` false) keeps a leading U+FEFF as text.
    Reader(QIODevice& device, QChar separator, Encoding encoding, bool startOfFile = true);

    // The next record, or nothing at the end of the input. A line with nothing on it is no record. Throws
    // FormatError for a stray quote, text after a closing quote, a quote left open at the end (naming the
    // line where it opened), a record longer than maxRecordBytes characters (naming its first line), or
    // bytes that are not UTF-8. Time and memory are linear in the input and bounded per record: a quote
    // left open is found by reading on without holding what follows.
    std::optional<QStringList> next();

    // The input is a Splitter's piece that ends inside its last record, for `why`.
    void setCutShort(CutShort why) { m_cutShort = why; }
    // Reads the rest of the input at once (after setCutShort), for input held in memory anyway, such as a
    // Splitter's piece: the text is then never changed, and the fields of the records are views of it that
    // take no memory of their own. They last as long as the reader; a field that is kept longer is copied
    // first (ownFields).
    void readWhole();

    // The physical line on which the record last returned starts.
    qint64 recordLine() const { return m_recordLine; }
    // The physical line on which the next record would start: 1 plus the line ends read so far. A line
    // ends at CR LF, LF or a CR alone, within quotes as well.
    qint64 line() const { return m_line; }

private:
    bool fill();
    // Decodes `bytes` onto the end of the buffer.
    void append(const QByteArray& bytes);
    // How many characters the bytes decode to before their first fault, the decoder's held bytes before
    // them included.
    qsizetype validPrefixLength(const QByteArray& bytes) const;
    int fieldNumber() const { return int(m_fields.size()) + 1; }
    // Counts `chars` more of the record, which from `at` on is unread; throws past the bound.
    void grow(qsizetype chars, qsizetype at) {
        m_length += chars;
        if (m_length > maxRecordBytes)
            pastTheBound(at);
    }
    // The fault of a record that runs past the bound, its unread part starting at `at`.
    [[noreturn]] void pastTheBound(qsizetype at);
    // Whether the open quote closes anywhere from `at` on, reading the rest of the input without keeping it.
    bool quoteCloses(qsizetype at);
    QStringList takeRecord();

    // What reading on in the buffer came to: more of the record may follow in it, the record ended, or the
    // next character is needed to tell what the last one means.
    enum class Step { On, RecordEnd, NeedMore };
    // Reads the buffer from m_pos up to the end of the record or of the buffer.
    Step scan();
    // Read from `i` within quotes and outside them, up to where the quotes open or close, the record ends
    // or the buffer does; `i` moves past what was read.
    Step quotedRun(qsizetype& i, qsizetype size);
    Step plainRun(qsizetype& i, qsizetype size);
    // The record left open at the end of the input, `empty` when nothing of it was read.
    std::optional<QStringList> endOfInput(bool empty);

    QIODevice& m_device;
    QChar m_separator;
    Encoding m_encoding;
    QStringDecoder m_utf8;
    bool m_startOfFile;
    // The last bytes decoded and how many, for telling where a fault lies; kept until the first fault.
    QByteArray m_lastBytes;
    qint64 m_decodedBytes = 0;
    // The position in the buffer of the first U+FFFD that stands for bytes that are no UTF-8; -1 for none.
    qsizetype m_invalidAt = -1;
    QString m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    bool m_views = false; // the fields are views of m_buffer, which is never changed
    CutShort m_cutShort = CutShort::No;
    qint64 m_line = 1;
    qint64 m_recordLine = 1;
    // The record being read, kept from one chunk to the next.
    // The record's fields so far: a list of the standard library's, whose appends are made inline, and
    // whose room stays from record to record.
    std::vector<QString> m_fields;
    QString m_field;
    qint64 m_startLine = 1;   // where it starts
    qint64 m_quoteLine = 1;   // where its open quote opened
    qsizetype m_length = 0;   // its characters so far
    bool m_quoted = false;    // inside a quoted field
    bool m_wasQuoted = false; // the current field was quoted and its closing quote seen
    bool m_fieldStarted = false;
    bool m_afterCr = false; // the last character read within quotes is a CR
};

// Fields that may be views of a reader's text (Reader::readWhole) made texts of their own, to outlive it.
void ownFields(QStringList& fields);

// Cuts a device's bytes into pieces that each end at the end of a record: at a line end outside quotes.
// The bytes that mark records (quote, CR, LF, the separators) are ASCII, which UTF-8 and Windows-1251 never
// use inside a character, so the cut needs no decoding. In a malformed file the pieces may be cut
// elsewhere after its first fault, which the Reader of the piece holding that fault reports. A record
// longer than maxRecordBytes ends the input: the last piece holds its first maxRecordBytes bytes, and
// cutShort() says why, found by reading on to the end of the record or of the file without keeping it.
class Splitter {
public:
    explicit Splitter(QIODevice& device) : m_device(device) {}

    // The next piece: the bytes up to the first record end at or beyond `atLeast` bytes, or the rest of
    // the input; empty at its end.
    QByteArray next(qsizetype atLeast);
    // Why the last piece ends inside a record, if it does.
    CutShort cutShort() const { return m_cutShort; }
    // The physical line on which the next piece starts, counted as the Reader counts them.
    qint64 line() const { return m_line; }

private:
    QByteArray cutAt(qsizetype end);
    CutShort whyCutShort(qsizetype at);

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_start = 0;       // the first byte of m_buffer not yet handed out
    qsizetype m_scanned = 0;     // bytes of m_buffer already scanned
    qsizetype m_recordStart = 0; // where the record being scanned starts in m_buffer
    bool m_quoted = false;
    bool m_afterCr = false; // the last byte scanned is a CR outside quotes
    bool m_lastCr = false;  // the last byte scanned is a CR, within quotes or not
    qint64 m_line = 1;      // 1 plus the line ends scanned
    bool m_atEnd = false;
    CutShort m_cutShort = CutShort::No;
};

// A field of a record to write: a text, or a number, which the writer shows as text::showNumber does,
// making its text where it writes it.
class Field {
public:
    Field() = default;
    // Implicit, so that a text is given as itself.
    Field(QString text) : m_text(std::move(text)) {}
    // A float or a double, most values, is kept as a double, whose text is made without the long
    // double's arithmetic; both give a value the same text.
    static Field number(double value) {
        Field field;
        field.setNumber(value);
        return field;
    }
    // A long double that is a double exactly, as the calculations' minutes are, is kept as that double.
    static Field number(long double value) {
        Field field;
        field.setNumber(value);
        return field;
    }

    // The same in place, and a text, for results set again for every row: no field is made and copied.
    void setNumber(double value) {
        m_text.clear();
        m_value = value;
        m_kind = Kind::Double;
    }
    void setNumber(long double value) {
        const double narrow = static_cast<double>(value);
        if (static_cast<long double>(narrow) == value) {
            setNumber(narrow);
            return;
        }
        m_text.clear();
        m_wide = value;
        m_kind = Kind::LongDouble;
    }
    Field& operator=(QString text) {
        m_text = std::move(text);
        m_kind = Kind::Text;
        return *this;
    }
    // An empty text.
    void clear() {
        m_text.clear();
        m_kind = Kind::Text;
    }

    bool isNumber() const { return m_kind != Kind::Text; }
    // The text of a field that is no number; empty for a number.
    const QString& text() const { return m_text; }
    // The characters of a number's text with `separator`, as text::numberChars gives them.
    template <typename Char> int numberChars(Char separator, Char* out) const {
        return m_kind == Kind::Double ? text::numberChars(m_value, separator, out)
                                      : text::numberChars(m_wide, separator, out);
    }
    // What the written file says: the text, or the number's text.
    QString shown() const;
    friend bool operator==(const Field& a, const Field& b) { return a.shown() == b.shown(); }
    friend bool operator!=(const Field& a, const Field& b) { return !(a == b); }

private:
    enum class Kind : unsigned char { Text, Double, LongDouble };
    QString m_text;
    double m_value = 0;
    long double m_wide = 0;
    Kind m_kind = Kind::Text;
};

class Writer {
public:
    Writer(QIODevice& device, QChar separator, Encoding encoding);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Writes one record ended by CR LF, quoting the fields that need it: `fields`, then the `more` fields
    // from `then` on.
    void write(const QStringList& fields, const Field* then = nullptr, qsizetype more = 0);
    // Writes records already encoded as this writer encodes them, after those written before.
    void writeEncoded(QByteArrayView bytes);
    // Hands what is buffered to the device; false when the device refused it, then or before.
    bool flush();
    // False once the device refused a write.
    bool ok() const { return m_ok; }
    // The error number (errno) the first refused write left; EIO when it left none.
    int error() const { return m_error; }

private:
    // Writes a record, each character encoded by `encode`.
    template <typename Encode>
    void writeAs(const QStringList& fields, const Field* then, qsizetype more, Encode encode);
    void put(QByteArrayView bytes);

    QIODevice& m_device;
    QChar m_separator;
    Encoding m_encoding;
    QByteArray m_pending; // encoded
    bool m_ok = true;
    int m_error = 0;
};

} // namespace csv
