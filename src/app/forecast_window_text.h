// Texts the files of the forecast window share: the calculation's UTF-8 texts as the window shows them.
#pragma once

#include "calc/weather.h"

#include <QString>

#include <string>
#include <string_view>

namespace forecastwindow {

inline QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Инверсия", "Изотермия" or "Конвекция".
inline QString className(calc::StabilityClass c) {
    return utf8(calc::displayText(c));
}

} // namespace forecastwindow
