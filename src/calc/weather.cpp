// Weather of the accident: the vertical stability class of the air and the weather coefficients K4, K5.
#include "calc/weather.h"

namespace calc {

std::string_view displayText(StabilityClass c) {
    switch (c) {
    case StabilityClass::Inversion:
        return "Инверсия";
    case StabilityClass::Isothermy:
        return "Изотермия";
    case StabilityClass::Convection:
        return "Конвекция";
    }
    return {};
}

std::optional<StabilityClass> classFromText(std::string_view text) {
    for (auto c : {StabilityClass::Inversion, StabilityClass::Isothermy, StabilityClass::Convection})
        if (text == displayText(c))
            return c;
    return std::nullopt;
}

std::optional<StabilityClass> classFromPosition(int position) {
    switch (position) {
    case 0:
        return StabilityClass::Inversion;
    case 1:
        return StabilityClass::Isothermy;
    case 2:
        return StabilityClass::Convection;
    default:
        return std::nullopt;
    }
}

} // namespace calc
