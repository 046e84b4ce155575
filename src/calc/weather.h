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

// Times of day and cloudiness as the list positions of the equivalent-quantity window give them.
enum TimeOfDay { Night = 1, Morning = 2, Day = 3, Evening = 4 };
enum Cloudiness { Clear = 1, Variable = 2, Overcast = 3 };

// The class for a time of day 1..4, a cloudiness (exactly 1 counts as clear, anything else as overcast;
// callers merge "переменная" into "ясно" first), snow cover and a wind speed (m/s, not negative).
// A time of day outside 1..4 decides no class.
std::optional<StabilityClass> decideClass(int timeOfDay, int cloudiness, bool snowCover, float windSpeed);

// K5 of a class: 1, 0.23, 0.08.
float k5(StabilityClass c);

// K4 of a wind speed (m/s), each band including its upper bound; a negative speed matches no band.
std::optional<float> k4(float windSpeed);

} // namespace calc
