// The program's messages for refused input, shown in the error message box by every window.
#pragma once

#include <QString>

namespace messages {

// The constants are inline, so the header can be included in many sources and the program still
// holds one object for each text.
inline const QString badInput = QStringLiteral("Неправильный ввод параметров, повторите ввод!");
inline const QString noSubstance = QStringLiteral("Не выбрано вещество!");
inline const QString noStabilityClass =
    QStringLiteral("Не выбрана степень вертикальной устойчивости воздуха!");
// Unlike noStabilityClass, which asks for a choice, this one reports a class that has not been
// worked out yet and names the calculation that must be run first.
inline const QString noClassDecided =
    QStringLiteral("Не определена степень вертикальной устойчивости воздуха! Выполните расчёт эквивалентного "
                   "количества вещества.");
inline const QString wrongTimeOfDay = QStringLiteral("Неправильно выбрано время суток! Повторите ввод!");
inline const QString wrongCloudiness = QStringLiteral("Неправильно выбрана облачность! Повторите ввод!");
// The texts about negative values speak of less than zero, so they fit a check that lets zero
// itself through.
inline const QString negativeQuantity =
    QStringLiteral("Количество пролитого вещества не может быть меньше нуля! Повторите ввод!");
inline const QString negativeWind =
    QStringLiteral("Скорость ветра не может быть меньше нуля! Повторите ввод!");
inline const QString negativeLayer =
    QStringLiteral("Толщина слоя АХОВ вылившегося на поверхность не может быть меньше нуля! Повторите ввод!");
// Time since the accident as the equivalent-quantity window names it, as the destruction window names it,
// and time since the release in the actual-area window.
inline const QString negativeTimeSinceAccident =
    QStringLiteral("Время прошедшее после аварии не может быть меньше нуля! Повторите ввод!");
// The three texts on negative time differ only in how they name the time, so a window should use
// the one that matches its own field.
inline const QString negativeTime = QStringLiteral("Время не может быть меньше нуля! Повторите ввод!");
inline const QString negativeTimeSinceRelease =
    QStringLiteral("Время после выброса не может быть меньше нуля! Повторите ввод!");
inline const QString negativeDepth =
    QStringLiteral("Глубина распространения облака АХОВ не может быть меньше нуля! Повторите ввод!");
inline const QString negativeDistance =
    QStringLiteral("Расстояние до источника АХОВ не может быть меньше нуля! Повторите ввод!");
// This text and negativeProvision cover the two ends of a percentage: by their wording 0 and 100
// are both accepted, and 101 or -1 is refused.
inline const QString provisionAboveHundred =
    QStringLiteral("Обеспеченность противогазами не может быть >100%! Повторите ввод!");
inline const QString negativeProvision =
    QStringLiteral("Обеспеченность противогазами не может быть меньше нуля! Повторите ввод!");
inline const QString noPlacement = QStringLiteral("Не выбраны условия нахождения людей!");

} // namespace messages
