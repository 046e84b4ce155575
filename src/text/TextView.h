// A text that shows characters another text holds.
#pragma once

#include <QString>

namespace text {

// A view of the `size` characters at `data`, which must outlast it and its copies; they count no
// references. Made here, inline, as QString::fromRawData makes it: the call would hand the view back
// through memory that its caller reads at once, a wait of the processor on every field of a batch row.
inline QString viewOf(const QChar* data, qsizetype size) {
    return QString(QStringPrivate::fromRawData(reinterpret_cast<const char16_t*>(data), size));
}

inline QString viewOf(const QString& text) {
    return viewOf(text.constData(), text.size());
}

} // namespace text
