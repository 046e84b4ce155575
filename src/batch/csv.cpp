// Streaming CSV: records read one at a time from a device and written one at a time to another.
#include "batch/csv.h"

#include "text/TextFile.h"

#include <QIODevice>

#include <algorithm>

namespace csv {

namespace {

constexpr qint64 chunkBytes = 64 * 1024;
constexpr qsizetype pendingChars = 64 * 1024;

} // namespace

FormatError::FormatError(qint64 line, int field, const QString& what)
    : std::runtime_error(what.toStdString()), m_line(line), m_field(field), m_what(what) {}

Reader::Reader(QIODevice& device, QChar separator, Encoding encoding, bool startOfFile)
    : m_device(device), m_separator(separator), m_encoding(encoding),
      m_utf8(QStringDecoder::Utf8,
             startOfFile ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom) {}

QString Reader::decode(const QByteArray& bytes) {
    if (m_encoding == Encoding::Windows1251)
        return text::fromWindows1251(bytes);
    QString text = m_utf8.decode(bytes);
    // Bytes that are no UTF-8 decode as U+FFFD; the record that holds one names its line.
    if (m_utf8.hasError())
        m_invalidBytes = true;
    return text;
}

// Appends the next chunk to the buffer; false at the end of the input.
bool Reader::fill() {
    if (m_atEnd)
        return false;
    const QByteArray bytes = m_device.read(chunkBytes);
    if (bytes.isEmpty()) {
        m_atEnd = true;
        if (m_encoding == Encoding::Utf8) {
            // A sequence cut off by the end of the file is no text either.
            m_buffer += decode(QByteArray());
        }
        return false;
    }
    // Only the unread part is kept.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer += decode(bytes);
    return true;
}

std::optional<QStringList> Reader::next() {
    for (;;) {
        // Parse one record from m_pos; when the buffer ends inside it, read more and parse it again.
        QStringList fields;
        QString field;
        qint64 line = m_line;
        const qint64 startLine = m_line;
        qsizetype i = m_pos;
        bool quoted = false;    // inside a quoted field
        bool wasQuoted = false; // the current field was quoted and its closing quote seen
        bool fieldStarted = false;
        bool complete = false;
        bool needMore = false;
        const qsizetype size = m_buffer.size();
        while (i < size) {
            const QChar c = m_buffer.at(i);
            if (m_invalidBytes && c == QChar::ReplacementCharacter)
                throw FormatError(line, int(fields.size()) + 1, QStringLiteral("текст не в кодировке UTF-8"));
            if (quoted) {
                if (c == u'"') {
                    if (i + 1 >= size && !m_atEnd) {
                        needMore = true;
                        break;
                    }
                    if (i + 1 < size && m_buffer.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    quoted = false;
                    wasQuoted = true;
                    ++i;
                    continue;
                }
                if (c == u'\n')
                    ++line;
                field += c;
                ++i;
                continue;
            }
            if (c == m_separator) {
                fields << field;
                field.clear();
                wasQuoted = false;
                fieldStarted = true;
                ++i;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r') {
                    if (i + 1 >= size && !m_atEnd) {
                        needMore = true;
                        break;
                    }
                    if (i + 1 < size && m_buffer.at(i + 1) == u'\n')
                        ++i;
                }
                ++i;
                ++line;
                complete = true;
                break;
            }
            if (wasQuoted)
                throw FormatError(line, int(fields.size()) + 1,
                                  QStringLiteral("после закрывающей кавычки ожидается разделитель"));
            if (c == u'"') {
                if (!field.isEmpty())
                    throw FormatError(line, int(fields.size()) + 1,
                                      QStringLiteral("кавычка внутри поля без кавычек"));
                quoted = true;
                fieldStarted = true;
                ++i;
                continue;
            }
            // The plain characters that follow are taken at once.
            qsizetype j = i + 1;
            while (j < size) {
                const QChar d = m_buffer.at(j);
                if (d == m_separator || d == u'"' || d == u'\r' || d == u'\n' ||
                    (m_invalidBytes && d == QChar::ReplacementCharacter))
                    break;
                ++j;
            }
            field.append(m_buffer.constData() + i, j - i);
            fieldStarted = true;
            i = j;
        }
        if (!complete && !m_atEnd)
            needMore = true;
        if (needMore) {
            // More input, or the end known: either way the record is parsed again.
            fill();
            continue;
        }
        if (quoted)
            throw FormatError(startLine, int(fields.size()) + 1,
                              QStringLiteral("кавычка не закрыта до конца файла"));
        m_pos = i;
        m_line = line;
        if (!fieldStarted && fields.isEmpty()) {
            // An empty line, or the end of the input.
            if (!complete)
                return std::nullopt;
            continue;
        }
        fields << field;
        m_recordLine = startLine;
        return fields;
    }
}

QByteArray Splitter::next(qsizetype atLeast) {
    const auto cutAt = [this](qsizetype cut) {
        const QByteArray piece = m_buffer.left(cut);
        m_buffer.remove(0, cut);
        m_scanned = 0;
        return piece;
    };
    for (;;) {
        const char* bytes = m_buffer.constData();
        for (qsizetype j = m_scanned; j < m_buffer.size(); ++j) {
            const char c = bytes[j];
            if (m_afterCr && c != '\n') {
                // A CR alone ended its line.
                m_afterCr = false;
                if (j >= atLeast)
                    return cutAt(j);
            }
            if (c == '"') {
                m_quoted = !m_quoted;
            } else if (!m_quoted && c == '\n' && j + 1 >= atLeast) {
                m_afterCr = false;
                return cutAt(j + 1);
            }
            m_afterCr = !m_quoted && c == '\r';
        }
        m_scanned = m_buffer.size();
        if (m_atEnd) {
            m_afterCr = false;
            return cutAt(m_buffer.size());
        }
        const QByteArray more = m_device.read(std::max<qint64>(chunkBytes, atLeast - m_buffer.size()));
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

void Writer::write(const QStringList& fields) {
    bool first = true;
    for (const QString& field : fields) {
        if (!first)
            m_pending += m_separator;
        first = false;
        bool needsQuotes = false;
        for (QChar c : field)
            if (c == m_separator || c == u'"' || c == u'\r' || c == u'\n') {
                needsQuotes = true;
                break;
            }
        if (!needsQuotes) {
            m_pending += field;
            continue;
        }
        m_pending += u'"';
        for (QChar c : field) {
            if (c == u'"')
                m_pending += u'"';
            m_pending += c;
        }
        m_pending += u'"';
    }
    m_pending += QLatin1String("\r\n");
    if (m_pending.size() >= pendingChars)
        flush();
}

void Writer::writeEncoded(const QByteArray& bytes) {
    flush();
    if (m_device.write(bytes) != bytes.size())
        m_ok = false;
}

bool Writer::flush() {
    if (!m_pending.isEmpty()) {
        const QByteArray bytes =
            m_encoding == Encoding::Windows1251 ? text::toWindows1251(m_pending) : m_pending.toUtf8();
        if (m_device.write(bytes) != bytes.size())
            m_ok = false;
        m_pending.clear();
    }
    return m_ok;
}

} // namespace csv
