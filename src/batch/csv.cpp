// Streaming CSV: records read one at a time from a device and written one at a time to another.
#include "batch/csv.h"

#include "text/NumberText.h"
#include "text/TextFile.h"
#include "text/TextView.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace csv {

namespace {

// The first of the bytes from `from` to `to` that is a quote, a LF or a CR, or `to`: sixteen bytes a test
// where the processor has the instructions for it, which every x86-64 one has.
const char* lineMark(const char* from, const char* to) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; to - from >= 16; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i found = _mm_or_si128(
            _mm_cmpeq_epi8(bytes, quote), _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (const int mask = _mm_movemask_epi8(found))
            return from + __builtin_ctz(unsigned(mask));
    }
#endif
    while (from < to && *from != '"' && *from != '\n' && *from != '\r')
        ++from;
    return from;
}

// The first of the characters from `from` to `to` that is `separator`, a quote, a LF or a CR, or `to`:
// eight characters a test where the processor has the instructions for it.
const char16_t* fieldMark(const char16_t* from, const char16_t* to, char16_t separator) {
#if defined(__SSE2__)
    const __m128i sep = _mm_set1_epi16(short(separator));
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i cr = _mm_set1_epi16('\r');
    for (; to - from >= 8; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, sep), _mm_cmpeq_epi16(units, quote)),
                         _mm_or_si128(_mm_cmpeq_epi16(units, lf), _mm_cmpeq_epi16(units, cr)));
        if (const int mask = _mm_movemask_epi8(found))
            return from + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    const char16_t highest = std::max<char16_t>(separator, u'"');
    while (from < to) {
        const char16_t d = *from;
        if (d <= highest && (d == separator || d == u'"' || d == u'\r' || d == u'\n'))
            break;
        ++from;
    }
    return from;
}

constexpr qint64 chunkBytes = 64 * 1024;
constexpr qsizetype pendingBytes = 16 * 1024;

QString tooLong() {
    return QStringLiteral("запись длиннее %1 МБ").arg(maxRecordBytes >> 20);
}

QString quoteLeftOpen() {
    return QStringLiteral("кавычка не закрыта до конца файла");
}

QStringDecoder::Flags bomFlag(bool startOfFile) {
    return startOfFile ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom;
}

// How many bytes at the end of `bytes` begin a character that they do not complete (at most three).
qsizetype unfinishedLength(const QByteArray& bytes) {
    for (qsizetype k = 1; k <= std::min<qsizetype>(3, bytes.size()); ++k) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - k]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > k ? k : 0;
    }
    return 0;
}

// Writes the UTF-16 unit at `in` (with the one after it when they are a surrogate pair) as UTF-8 at
// `out`, as QString::toUtf8 does: a surrogate without its other half becomes '?'. Both move past it.
inline void putUtf8(const char16_t*& in, const char16_t* end, char*& out) {
    const char16_t c = *in++;
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (!QChar::isSurrogate(c)) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (QChar::isHighSurrogate(c) && in < end && QChar::isLowSurrogate(*in)) {
        const char32_t u = QChar::surrogateToUcs4(c, *in++);
        *out++ = char(0xF0 | (u >> 18));
        *out++ = char(0x80 | ((u >> 12) & 0x3F));
        *out++ = char(0x80 | ((u >> 6) & 0x3F));
        *out++ = char(0x80 | (u & 0x3F));
    } else {
        *out++ = '?';
    }
}

inline void putWindows1251(const char16_t*& in, const char16_t*, char*& out) {
    *out++ = text::windows1251Byte(*in++);
}

// Decodes UTF-8 onto the end of `out` when every byte belongs to a whole, valid character, which is then
// what QStringDecoder makes of it; otherwise leaves `out` as it was and returns false, for the decoder to
// tell where the fault is.
bool appendValidUtf8(QByteArrayView bytes, QString& out) {
    const qsizetype at = out.size();
    out.resize(at + bytes.size()); // a unit for each byte at most
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data()) + at;
    char16_t* to = begin;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    const auto follows = [&p, end](int n) {
        if (end - p <= n)
            return false;
        for (int k = 1; k <= n; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        return true;
    };
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            *to++ = b;
            ++p;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF && follows(1)) {
            *to++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        if (b >= 0xE0 && b <= 0xEF && follows(2)) {
            const auto c = char16_t(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            if (c >= 0x800 && !QChar::isSurrogate(c)) {
                *to++ = c;
                p += 3;
                continue;
            }
        }
        if (b >= 0xF0 && b <= 0xF4 && follows(3)) {
            const char32_t u = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                               (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            if (u >= 0x10000 && u <= 0x10FFFF) {
                *to++ = QChar::highSurrogate(u);
                *to++ = QChar::lowSurrogate(u);
                p += 4;
                continue;
            }
        }
        out.resize(at);
        return false;
    }
    out.resize(at + (to - begin));
    return true;
}

} // namespace

FormatError::FormatError(qint64 line, int field, const QString& what)
    : std::runtime_error(what.toStdString()), m_line(line), m_field(field), m_what(what) {}

Reader::Reader(QIODevice& device, QChar separator, Encoding encoding, bool startOfFile)
    : m_device(device), m_separator(separator), m_encoding(encoding),
      m_utf8(QStringDecoder::Utf8, bomFlag(startOfFile)), m_startOfFile(startOfFile) {}

void Reader::append(const QByteArray& bytes) {
    if (m_encoding == Encoding::Windows1251) {
        m_buffer += text::fromWindows1251(bytes);
        return;
    }
    const qsizetype at = m_buffer.size();
    if (bytes.isEmpty()) {
        // The end of the input, which the decoder is not told of: the start of a character it holds is
        // a fault there.
        if (m_invalidAt < 0 && unfinishedLength(m_lastBytes) > 0) {
            m_invalidAt = at;
            m_buffer += QChar::ReplacementCharacter;
        }
        return;
    }
    m_buffer += m_utf8.decode(bytes);
    // Bytes that are no UTF-8 decode as U+FFFD, as does the character U+FFFD itself: the first of those
    // that stands for bytes is found, and the record that holds it names its line.
    if (m_invalidAt < 0 && m_utf8.hasError())
        m_invalidAt = at + validPrefixLength(bytes);
    if (m_invalidAt < 0) {
        m_lastBytes = bytes.size() >= 3 ? bytes.right(3) : (m_lastBytes + bytes).right(3);
        m_decodedBytes += bytes.size();
    }
}

qsizetype Reader::validPrefixLength(const QByteArray& bytes) const {
    // What the decoder held of the bytes before them: the start of a character that they complete.
    const QByteArray held = m_lastBytes.right(unfinishedLength(m_lastBytes));
    const QByteArray all = held + bytes;
    const QStringDecoder::Flags flags = bomFlag(m_startOfFile && m_decodedBytes == held.size());
    const auto decodesWithError = [&all, flags](qsizetype length) {
        QStringDecoder decoder(QStringDecoder::Utf8, flags);
        const QString text = decoder.decode(QByteArrayView(all).first(length));
        return decoder.hasError();
    };
    // The shortest start of the bytes in which the decoder finds a fault.
    qsizetype good = 0;
    qsizetype bad = all.size();
    if (!decodesWithError(bad))
        return 0;
    while (bad - good > 1) {
        const qsizetype middle = good + (bad - good) / 2;
        (decodesWithError(middle) ? bad : good) = middle;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, flags);
    const QString valid = decoder.decode(QByteArrayView(all).first(good));
    return valid.size();
}

// Appends the next chunk to the buffer; false at the end of the input.
bool Reader::fill() {
    if (m_atEnd)
        return false;
    const QByteArray bytes = m_device.read(chunkBytes);
    if (bytes.isEmpty()) {
        m_atEnd = true;
        // A sequence cut off by the end of the file is no text either; a piece cut short may end inside
        // a character, which is not its fault.
        if (m_encoding == Encoding::Utf8 && m_cutShort == CutShort::No)
            append(QByteArray());
        return false;
    }
    // Only the unread part is kept.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        if (m_invalidAt >= 0)
            m_invalidAt -= m_pos;
        m_pos = 0;
    }
    append(bytes);
    return true;
}

void Reader::readWhole() {
    // The end of the input is told at once: nothing is appended to the text after its first view is made.
    const QByteArray bytes = m_device.readAll();
    // Valid text, most input, is decoded at once without the decoder, which is left the rest: a file's
    // byte order mark, which it drops, and faults, which it finds.
    if (m_encoding == Encoding::Utf8 && m_decodedBytes == 0 && m_invalidAt < 0 &&
        !(m_startOfFile && bytes.startsWith("\xEF\xBB\xBF")) && appendValidUtf8(bytes, m_buffer)) {
        m_lastBytes = bytes.right(3);
        m_decodedBytes = bytes.size();
    } else if (!bytes.isEmpty()) {
        append(bytes);
    }
    m_atEnd = true;
    if (m_encoding == Encoding::Utf8 && m_cutShort == CutShort::No)
        append(QByteArray());
    m_views = true;
}

void ownFields(QStringList& fields) {
    for (QString& field : fields)
        if (!field.isEmpty())
            field = QString(field.constData(), field.size());
}

void Reader::pastTheBound(qsizetype at) {
    if (m_quoted && !quoteCloses(at))
        throw FormatError(m_quoteLine, fieldNumber(), quoteLeftOpen());
    throw FormatError(m_startLine, fieldNumber(), tooLong());
}

bool Reader::quoteCloses(qsizetype at) {
    // Within quotes a quote ends them unless another follows it.
    bool quoted = true;
    const auto closes = [&quoted](bool quote) {
        if (quoted) {
            quoted = !quote;
            return false;
        }
        if (!quote)
            return true;
        quoted = true;
        return false;
    };
    for (qsizetype k = at; k < m_buffer.size(); ++k)
        if (closes(m_buffer.at(k) == u'"'))
            return true;
    // The quote is ASCII in both encodings: the bytes need no decoding.
    for (QByteArray bytes = m_device.read(chunkBytes); !bytes.isEmpty(); bytes = m_device.read(chunkBytes))
        for (const char c : bytes)
            if (closes(c == '"'))
                return true;
    return !quoted;
}

QStringList Reader::takeRecord() {
    m_fields.push_back(std::move(m_field));
    // Made at its size at once.
    QStringList record(std::make_move_iterator(m_fields.begin()), std::make_move_iterator(m_fields.end()));
    m_fields.clear();
    m_field.clear();
    m_recordLine = m_startLine;
    m_startLine = m_line;
    m_length = 0;
    m_wasQuoted = false;
    m_fieldStarted = false;
    return record;
}

Reader::Step Reader::quotedRun(qsizetype& i, qsizetype size) {
    while (i < size) {
        if (i == m_invalidAt)
            throw FormatError(m_line, fieldNumber(), QStringLiteral("текст не в кодировке UTF-8"));
        const QChar c = m_buffer.at(i);
        if (c == u'"') {
            // A quote within quotes is doubled or closes them: the next character tells.
            if (i + 1 >= size && !m_atEnd)
                return Step::NeedMore;
            m_afterCr = false;
            if (i + 1 < size && m_buffer.at(i + 1) == u'"') {
                m_field += u'"';
                i += 2;
                grow(2, i);
                continue;
            }
            m_quoted = false;
            m_wasQuoted = true;
            ++i;
            grow(1, i);
            return Step::On;
        }
        qsizetype j = i + 1;
        if (c == u'\r') {
            ++m_line;
            m_afterCr = true;
        } else if (c == u'\n') {
            if (!m_afterCr)
                ++m_line;
            m_afterCr = false;
        } else {
            m_afterCr = false;
            while (j < size) {
                const QChar d = m_buffer.at(j);
                if (d == u'"' || d == u'\r' || d == u'\n' || j == m_invalidAt)
                    break;
                ++j;
            }
        }
        m_field.append(m_buffer.constData() + i, j - i);
        grow(j - i, j);
        i = j;
    }
    return Step::On;
}

Reader::Step Reader::plainRun(qsizetype& i, qsizetype size) {
    while (i < size) {
        if (i == m_invalidAt)
            throw FormatError(m_line, fieldNumber(), QStringLiteral("текст не в кодировке UTF-8"));
        const QChar c = m_buffer.at(i);
        if (c == m_separator) {
            m_fields.push_back(std::move(m_field));
            m_field = QString();
            m_wasQuoted = false;
            m_fieldStarted = true;
            ++i;
            grow(1, i);
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r') {
                // A CR alone or the start of CR LF: the next character tells.
                if (i + 1 >= size && !m_atEnd)
                    return Step::NeedMore;
                if (i + 1 < size && m_buffer.at(i + 1) == u'\n')
                    ++i;
            }
            ++i;
            ++m_line;
            return Step::RecordEnd;
        }
        if (m_wasQuoted)
            throw FormatError(m_line, fieldNumber(),
                              QStringLiteral("после закрывающей кавычки ожидается разделитель"));
        if (c == u'"') {
            if (!m_field.isEmpty())
                throw FormatError(m_line, fieldNumber(), QStringLiteral("кавычка внутри поля без кавычек"));
            m_quoted = true;
            m_quoteLine = m_line;
            m_afterCr = false;
            m_fieldStarted = true;
            ++i;
            grow(1, i);
            return Step::On;
        }
        // The plain characters that follow are taken at once.
        const qsizetype runEnd = m_invalidAt > i && m_invalidAt < size ? m_invalidAt : size;
        const char16_t* const text = reinterpret_cast<const char16_t*>(m_buffer.constData());
        const qsizetype j = fieldMark(text + i + 1, text + runEnd, m_separator.unicode()) - text;
        // Most fields are one such run: made at their size at once.
        if (m_field.isEmpty()) {
            if (m_views && j < runEnd && text[j] == m_separator.unicode()) {
                // A whole field ended by the separator, the most common of all, goes to the record at once,
                // as the separator would put it there.
                m_fields.push_back(text::viewOf(m_buffer.constData() + i, j - i));
                m_fieldStarted = true;
                grow(j + 1 - i, j + 1);
                i = j + 1;
                continue;
            }
            m_field = m_views ? text::viewOf(m_buffer.constData() + i, j - i)
                              : QString(m_buffer.constData() + i, j - i);
        } else {
            m_field.append(m_buffer.constData() + i, j - i);
        }
        m_fieldStarted = true;
        grow(j - i, j);
        i = j;
    }
    return Step::On;
}

Reader::Step Reader::scan() {
    qsizetype i = m_pos;
    const qsizetype size = m_buffer.size();
    Step step = Step::On;
    while (step == Step::On && i < size)
        step = m_quoted ? quotedRun(i, size) : plainRun(i, size);
    m_pos = i;
    return step;
}

std::optional<QStringList> Reader::endOfInput(bool empty) {
    if (m_quoted && m_cutShort != CutShort::Overlong)
        throw FormatError(m_quoteLine, fieldNumber(), quoteLeftOpen());
    if (m_cutShort != CutShort::No && (!empty || m_quoted))
        throw FormatError(m_startLine, fieldNumber(), tooLong());
    if (empty)
        return std::nullopt;
    return takeRecord();
}

std::optional<QStringList> Reader::next() {
    for (;;) {
        // The record goes on from where the last chunk ended; a character whose meaning hangs on the next
        // one (a quote within quotes, a CR) stays unread until that one is there.
        const Step step = scan();
        if (step == Step::NeedMore || (step == Step::On && !m_atEnd)) {
            fill();
            continue;
        }
        const bool empty = !m_fieldStarted && m_fields.empty();
        if (step == Step::On)
            return endOfInput(empty);
        if (empty) {
            // A line with nothing on it.
            m_startLine = m_line;
            m_length = 0;
            continue;
        }
        return takeRecord();
    }
}

QByteArray Splitter::cutAt(qsizetype end) {
    QByteArray piece = m_buffer.mid(m_start, end - m_start);
    m_start = end;
    return piece;
}

CutShort Splitter::whyCutShort(qsizetype at) {
    // As the reader decides: within quotes a quote ends them unless another follows it.
    if (!m_quoted && m_buffer.at(at - 1) != '"')
        return CutShort::Overlong;
    bool quoted = m_quoted;
    const auto closes = [&quoted](char c) {
        if (quoted) {
            quoted = c != '"';
            return false;
        }
        if (c != '"')
            return true;
        quoted = true;
        return false;
    };
    for (qsizetype k = at; k < m_buffer.size(); ++k)
        if (closes(m_buffer.at(k)))
            return CutShort::Overlong;
    for (QByteArray bytes = m_device.read(chunkBytes); !bytes.isEmpty(); bytes = m_device.read(chunkBytes))
        for (const char c : bytes)
            if (closes(c))
                return CutShort::Overlong;
    return quoted ? CutShort::QuoteLeftOpen : CutShort::Overlong;
}

QByteArray Splitter::next(qsizetype atLeast) {
    for (;;) {
        const char* bytes = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        for (qsizetype j = m_scanned; j < size; ++j) {
            // Bytes that mark nothing, most of them, change nothing but what the last byte was: they are
            // passed over at once, up to where the record would run past its bound.
            if (!m_afterCr) {
                const qsizetype limit = std::min(size, m_recordStart + maxRecordBytes);
                const qsizetype k = lineMark(bytes + j, bytes + limit) - bytes;
                if (k > j) {
                    m_lastCr = false;
                    j = k;
                    if (j == size)
                        break;
                }
            }
            const char c = bytes[j];
            if (m_afterCr && c != '\n') {
                // A CR alone ended its line.
                m_afterCr = false;
                m_recordStart = j;
                if (j - m_start >= atLeast) {
                    m_scanned = j;
                    return cutAt(j);
                }
            }
            // A line ends at CR LF, LF or a CR alone, within quotes as well.
            if (c == '\r' || (c == '\n' && !m_lastCr))
                ++m_line;
            m_lastCr = c == '\r';
            if (c == '"') {
                m_quoted = !m_quoted;
            } else if (!m_quoted && c == '\n') {
                m_afterCr = false;
                m_recordStart = j + 1;
                if (j + 1 - m_start >= atLeast) {
                    m_scanned = j + 1;
                    return cutAt(j + 1);
                }
                continue;
            }
            m_afterCr = !m_quoted && c == '\r';
            if (j + 1 - m_recordStart > maxRecordBytes) {
                m_cutShort = whyCutShort(j + 1);
                QByteArray piece = cutAt(m_recordStart + maxRecordBytes);
                m_buffer.clear();
                m_start = m_scanned = m_recordStart = 0;
                m_atEnd = true;
                return piece;
            }
        }
        m_scanned = size;
        if (m_atEnd) {
            m_afterCr = false;
            QByteArray piece = cutAt(m_buffer.size());
            m_buffer.clear();
            m_start = m_scanned = m_recordStart = 0;
            return piece;
        }
        // What was handed out goes once it is most of the buffer, so that small pieces cost no copying.
        if (m_start > 0 && m_start >= m_buffer.size() / 2) {
            m_buffer.remove(0, m_start);
            m_scanned -= m_start;
            m_recordStart -= m_start;
            m_start = 0;
        }
        const QByteArray more =
            m_device.read(std::max<qint64>(chunkBytes, atLeast - (m_buffer.size() - m_start)));
        if (more.isEmpty())
            m_atEnd = true;
        m_buffer += more;
    }
}

Writer::Writer(QIODevice& device, QChar separator, Encoding encoding)
    : m_device(device), m_separator(separator), m_encoding(encoding) {}

Writer::~Writer() {
    flush();
}

QString Field::shown() const {
    switch (m_kind) {
    case Kind::Double:
        return text::showNumber(m_value);
    case Kind::LongDouble:
        return text::showNumber(m_wide);
    case Kind::Text:
        break;
    }
    return m_text;
}

void Writer::write(const QStringList& fields, const Field* then, qsizetype more) {
    // Passed as lambdas, each a type of its own, so that the encoding is compiled into its writer.
    using Unit = const char16_t*;
    if (m_encoding == Encoding::Utf8)
        writeAs(fields, then, more, [](Unit& in, Unit end, char*& out) { putUtf8(in, end, out); });
    else
        writeAs(fields, then, more, [](Unit& in, Unit end, char*& out) { putWindows1251(in, end, out); });
}

template <typename Encode>
void Writer::writeAs(const QStringList& fields, const Field* then, qsizetype more, Encode encode) {
    // Room for the record at its longest, every field quoted and every unit three bytes, so that each
    // field is scanned and encoded in one pass, straight into the pending bytes; the rest is given back.
    const char16_t separator = m_separator.unicode();
    // No character above both the separator and the quote needs quoting: most are passed on one test.
    const char16_t highest = std::max<char16_t>(separator, u'"');
    const auto special = [separator, highest](char16_t c) {
        return c <= highest && (c == separator || c == u'"' || c == u'\r' || c == u'\n');
    };
    // A number's text is ASCII but for its decimal separator: it is written as it is made when that
    // separator is ASCII and not the fields' own.
    const char16_t decimal = text::decimalSeparator().unicode();
    const bool plainNumbers = decimal < 0x80 && !special(decimal);
    qsizetype longest = 2;                                             // CR LF
    const auto room = [](qsizetype size) { return 3 + 2 + 3 * size; }; // a separator, the quotes, the text
    for (const QString& field : fields)
        longest += room(field.size());
    for (qsizetype i = 0; i < more; ++i)
        longest += room(then[i].isNumber() ? text::numberLengthMax : then[i].text().size());
    const qsizetype start = m_pending.size();
    m_pending.resize(start + longest);
    char* const begin = m_pending.data() + start;
    char* out = begin;
    bool first = true;
    // Each part takes the position to write at and gives back the one after it: a position the parts
    // shared by reference would be read back from memory after every byte written, any of which might
    // change it as far as the compiler can tell.
    const auto putSeparator = [&](char* at) {
        if (!first) {
            if (separator < 0x80) {
                *at++ = char(separator);
            } else {
                const char16_t* unit = &separator;
                encode(unit, unit + 1, at);
            }
        }
        first = false;
        return at;
    };
    // Written as it is until a character that needs quoting, which has it written again quoted.
    const auto putText = [&](char* const fieldStart, const char16_t* const from, const char16_t* const end) {
        char* at = fieldStart;
        const char16_t* in = from;
        while (in < end) {
            // ASCII above the separator and the quote, most of the text, is its own byte in either
            // encoding and needs no quoting: taken in a loop of its own.
            while (in < end && *in < 0x80 && *in > highest)
                *at++ = char(*in++);
            if (in == end)
                break;
            if (*in >= 0x80)
                encode(in, end, at);
            else if (special(*in))
                break;
            else
                *at++ = char(*in++);
        }
        if (in == end)
            return at;
        at = fieldStart;
        *at++ = '"';
        for (in = from; in < end;) {
            if (*in == u'"')
                *at++ = '"';
            encode(in, end, at);
        }
        *at++ = '"';
        return at;
    };
    const auto chars = [](const QString& text) {
        return reinterpret_cast<const char16_t*>(text.constData());
    };
    for (const QString& field : fields) {
        out = putSeparator(out);
        out = putText(out, chars(field), chars(field) + field.size());
    }
    for (qsizetype i = 0; i < more; ++i) {
        out = putSeparator(out);
        const Field& field = then[i];
        if (!field.isNumber()) {
            out = putText(out, chars(field.text()), chars(field.text()) + field.text().size());
        } else if (plainNumbers) {
            out += field.numberChars(char(decimal), out);
        } else {
            char16_t number[text::numberLengthMax];
            out = putText(out, number, number + field.numberChars(decimal, number));
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    m_pending.resize(start + (out - begin));
    if (m_pending.size() >= pendingBytes)
        flush();
}

void Writer::writeEncoded(QByteArrayView bytes) {
    flush();
    put(bytes);
}

void Writer::put(QByteArrayView bytes) {
    // After a refusal nothing more is written: the output is already incomplete.
    if (!m_ok || bytes.isEmpty())
        return;
    errno = 0;
    if (m_device.write(bytes.data(), bytes.size()) != bytes.size()) {
        m_ok = false;
        m_error = errno != 0 ? errno : EIO;
    }
}

bool Writer::flush() {
    if (!m_pending.isEmpty()) {
        put(m_pending);
        // Emptied keeping its room, which the next records fill.
        m_pending.resize(0);
    }
    return m_ok;
}

} // namespace csv
