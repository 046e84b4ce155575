// Shown: a result as a window shows it, its text and the number a following step reads from it.
#include "roads/Shown.h"

#include "text/NumberText.h"

#include <cfloat>
#include <cmath>
#include <utility>

Shown Shown::number(long double value) {
    Shown out;
    out.m_text = text::showNumber(value);
    // A float's 15 digits read back as the float itself (a negative zero shows, and reads, as "0"); a NaN
    // or an infinity shows as "NAN", which no step reads as a number.
    if (std::isfinite(value) && std::fabs(value) <= FLT_MAX) {
        const auto narrow = static_cast<float>(value);
        if (static_cast<long double>(narrow) == value) {
            out.m_value = narrow == 0 ? 0.0f : narrow;
            return out;
        }
    }
    out.m_value = text::readNumber(out.m_text);
    return out;
}

Shown Shown::ofText(QString text) {
    Shown out;
    out.m_text = std::move(text);
    return out;
}

float Shown::value() const {
    return m_value ? *m_value : text::parseNumber(m_text);
}

std::optional<float> Shown::reading() const {
    return m_value ? m_value : text::readNumber(m_text);
}
