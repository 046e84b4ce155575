// Errors of reading and writing text: their whole texts and the quoting of field texts.
#include "text/Errors.h"

namespace text {

QString errorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->text();
    return QString::fromUtf8(error.what());
}

QString sentence(const QString& what) {
    QString text = what.trimmed();
    if (text.isEmpty())
        return text;
    const QChar last = text.back();
    if (last != u'.' && last != u'!' && last != u'?' && last != u'…')
        text += u'.';
    return text;
}

QString quotedForMessage(const QString& text) {
    constexpr int longest = 40;
    if (text.size() <= longest)
        return u'«' + text + u'»';
    int cut = longest;
    // A character outside the Basic Multilingual Plane is two UTF-16 units; it is never split.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return u'«' + text.left(cut) + QStringLiteral("…»");
}

} // namespace text
