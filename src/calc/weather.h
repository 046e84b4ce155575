// Weather of the accident: the vertical stability class of the air and the weather coefficients K4, K5.
#pragma once

#include <optional>
#include <string_view>

namespace calc {

// Vertical stability class of the air. The codes are those the calculations compare with 1, 2 and 3.
enum class StabilityClass { Inversion = 1, Isothermy = 2, Convection = 3 };

// The three classes in the order the program lists them.
inline constexpr StabilityClass stabilityClasses[] = {StabilityClass::Inversion, StabilityClass::Isothermy,
                                                      StabilityClass::Convection};

// "Инверсия", "Изотермия" or "Конвекция" (UTF-8).
std::string_view displayText(StabilityClass c);

enum class TimeOfDay { Night, Morning, Day, Evening };
enum class Cloudiness { Clear, Variable, Overcast };

// The class for a time of day, a cloudiness (only clear counts as clear, anything else — a variable sky not
// yet merged into clear, or none — as overcast), snow cover and a wind speed (m/s, not negative). Without a
// time of day no class is decided.
std::optional<StabilityClass> decideClass(std::optional<TimeOfDay> timeOfDay,
                                          std::optional<Cloudiness> cloudiness, bool snowCover,
                                          float windSpeed);

// The wind's column of the class table: 0 below 2 m/s, 1 from 2 to below 4 m/s, 2 from 4 m/s.
int classWindBand(float windSpeed);

// K5 of a class: 1, 0.23, 0.08.
float k5(StabilityClass c);

// K4 of a wind speed (m/s), each band including its upper bound; a negative speed matches no band.
std::optional<float> k4(float windSpeed);

} // namespace calc
