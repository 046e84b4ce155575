// Weather of the accident: the vertical stability class of the air and the weather coefficients K4, K5.
#pragma once

#include <optional>
#include <string_view>

namespace calc {

// Vertical stability class of the air. The codes are those the calculations compare with 1, 2 and 3.
enum class StabilityClass { Inversion = 1, Isothermy = 2, Convection = 3 };

// "Инверсия", "Изотермия" or "Конвекция" (UTF-8): the text other windows compare exactly.
std::string_view displayText(StabilityClass c);

// The class whose display text is exactly `text`; none for any other text.
std::optional<StabilityClass> classFromText(std::string_view text);

// The class at a list position 0, 1, 2 ("Инверсия", "Изотермия", "Конвекция"); none elsewhere.
std::optional<StabilityClass> classFromPosition(int position);

} // namespace calc
