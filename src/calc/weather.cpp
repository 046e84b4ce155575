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

std::optional<StabilityClass> decideClass(std::optional<TimeOfDay> timeOfDay,
                                          std::optional<Cloudiness> cloudiness, bool snowCover,
                                          float windSpeed) {
    if (!timeOfDay)
        return std::nullopt;
    const auto I = StabilityClass::Inversion;
    const auto S = StabilityClass::Isothermy;
    const auto C = StabilityClass::Convection;
    // Columns: v < 2 clear, v < 2 overcast, 2 <= v < 4 clear, 2 <= v < 4 overcast, v >= 4.
    static const StabilityClass withoutSnow[4][5] = {
        {I, S, I, S, S}, // night
        {S, S, S, S, S}, // morning
        {C, S, S, S, S}, // day
        {I, S, S, S, S}, // evening
    };
    static const StabilityClass withSnow[4][5] = {
        {I, S, I, S, S}, // night
        {I, S, I, S, S}, // morning
        {S, S, S, S, S}, // day
        {I, S, I, S, S}, // evening
    };
    const bool clear = cloudiness == Cloudiness::Clear;
    const int band = classWindBand(windSpeed);
    const int column = band == 2 ? 4 : 2 * band + (clear ? 0 : 1);
    return (snowCover ? withSnow : withoutSnow)[static_cast<int>(*timeOfDay)][column];
}

int classWindBand(float windSpeed) {
    if (windSpeed < 2)
        return 0;
    if (windSpeed < 4)
        return 1;
    return 2;
}

float k5(StabilityClass c) {
    switch (c) {
    case StabilityClass::Inversion:
        return 1.0f;
    case StabilityClass::Isothermy:
        return 0.23f;
    case StabilityClass::Convection:
        return 0.08f;
    }
    return 0.0f;
}

std::optional<float> k4(float windSpeed) {
    struct Band {
        float upTo;
        float k4;
    };
    static const Band bands[] = {
        {1.0f, 1.0f}, {2.0f, 1.33f}, {3.0f, 1.67f}, {4.0f, 2.0f},  {5.0f, 2.34f},  {6.0f, 2.67f},
        {7.0f, 3.0f}, {8.0f, 3.34f}, {9.0f, 3.67f}, {10.0f, 4.0f}, {15.0f, 5.68f},
    };
    if (!(windSpeed >= 0))
        return std::nullopt;
    for (const Band& band : bands)
        if (windSpeed <= band.upTo)
            return band.k4;
    return 6.0f;
}

} // namespace calc
