// The texts the tests expect from the program, its messages and captions, each written once.
#pragma once

#include <QString>

namespace expected {

// The program's refusals, in the words its message boxes show.
inline const QString badInput = QStringLiteral("Неправильный ввод параметров, повторите ввод!");
// This and the other refusals worded "меньше нуля" speak of values below zero, not of zero itself;
// the map's depth message further down differs and demands more than zero.
inline const QString negativeWind =
    QStringLiteral("Скорость ветра не может быть меньше нуля! Повторите ввод!");
inline const QString negativeQuantity =
    QStringLiteral("Количество пролитого вещества не может быть меньше нуля! Повторите ввод!");
inline const QString negativeLayer =
    QStringLiteral("Толщина слоя АХОВ вылившегося на поверхность не может быть меньше нуля! Повторите ввод!");
inline const QString negativeTimeAfterAccident =
    QStringLiteral("Время прошедшее после аварии не может быть меньше нуля! Повторите ввод!");
// The refusals about time are close in wording: this one names no event, while its neighbours name
// the accident and the release. A comparison of whole texts tells them apart, so they are not
// interchangeable.
inline const QString negativeTime = QStringLiteral("Время не может быть меньше нуля! Повторите ввод!");
inline const QString negativeTimeAfterRelease =
    QStringLiteral("Время после выброса не может быть меньше нуля! Повторите ввод!");
inline const QString negativeCloudDepth =
    QStringLiteral("Глубина распространения облака АХОВ не может быть меньше нуля! Повторите ввод!");
inline const QString negativeDistance =
    QStringLiteral("Расстояние до источника АХОВ не может быть меньше нуля! Повторите ввод!");
inline const QString wrongTimeOfDay = QStringLiteral("Неправильно выбрано время суток! Повторите ввод!");
inline const QString wrongCloudiness = QStringLiteral("Неправильно выбрана облачность! Повторите ввод!");
inline const QString noSubstance = QStringLiteral("Не выбрано вещество!");
inline const QString noClass = QStringLiteral("Не выбрана степень вертикальной устойчивости воздуха!");
// noClass reports a choice that was not made; this text reports a class not yet determined and
// names the calculation to run first. The two literals join into one string, so the space before
// the break keeps the words apart.
inline const QString classNotDecided =
    QStringLiteral("Не определена степень вертикальной устойчивости воздуха! Выполните расчёт эквивалентного "
                   "количества вещества.");
inline const QString noPlacement = QStringLiteral("Не выбраны условия нахождения людей!");
// Together with negativeProvision the wording leaves 0 to 100 %, both ends included, as the
// acceptable range.
inline const QString provisionAboveHundred =
    QStringLiteral("Обеспеченность противогазами не может быть >100%! Повторите ввод!");
inline const QString negativeProvision =
    QStringLiteral("Обеспеченность противогазами не может быть меньше нуля! Повторите ввод!");
// By its wording, exactly 1000 t still lies within the table.
inline const QString beyondTable =
    QStringLiteral("Эквивалентное количество вещества больше 1000 т: глубина зоны заражения вне таблицы!");
// A property of the other substance left empty, in the order of its window.
inline const QString missingOtherProperty[] = {
    QStringLiteral("Не введена удельная теплоёмкость жидкого АХОВ!"),
    QStringLiteral("Не введена разница температур жидкого АХОВ до и после разрушения ёмкости!"),
    QStringLiteral("Не введена удельная теплота испарения жидкого АХОВ!"),
    QStringLiteral("Не введено давление насыщенного пара вещества!"),
    QStringLiteral("Не введён молекулярный вес вещества!"),
    QStringLiteral(
        "Не введено отношение пороговой токсодозы хлора к пороговой токсодозе вводимого вещества!"),
    QStringLiteral("Не введена плотность АХОВ!")};
inline const QString negativeEquivalent =
    QStringLiteral("Эквивалентное количество вещества меньше нуля: глубина зоны заражения не определена!");

// Arithmetic faults, as the escaped-error box shows them.
inline const QString divisionByZero = QStringLiteral("Деление на ноль.");
// In IEEE arithmetic 0/0 is an invalid operation whereas 1/0 is a division by zero, hence a text
// for each.
inline const QString invalidOperation = QStringLiteral("Недопустимая операция с плавающей точкой.");
// Overflow means that finite operands gave a result too large for the type, such as 1e308 * 10 in
// double.
inline const QString overflow = QStringLiteral("Переполнение при операции с плавающей точкой.");

// The zone map's refusals of a forecast.
inline const QString mapDepthNotPositive = QStringLiteral("Глубина зоны заражения должна быть больше нуля!");
inline const QString mapNegativeArea = QStringLiteral("Площадь зоны заражения не может быть меньше нуля!");
inline const QString mapNegativeDistance = QStringLiteral("Расстояние до объекта не может быть меньше нуля!");
// The fixture draws its test pictures for these same four angles.
inline const QString mapSectorAngle =
    QStringLiteral("Угловой размер зоны возможного заражения должен быть 360, 180, 90 или 45 градусов!");
// The minus here and in the longitude text is the character U+2212, not the ASCII hyphen, so a
// retyped "-90" would not compare equal.
inline const QString mapLatitude = QStringLiteral("Широта должна быть числом от −90 до 90 градусов!");
inline const QString mapLongitude = QStringLiteral("Долгота должна быть числом от −180 до 180 градусов!");
inline const QString mapDirection =
    QStringLiteral("Направление ветра должно быть числом от 0 до 360 градусов!");
// The record window's export of the zones before there is anything to map.
inline const QString mapNoDepth = QStringLiteral("Сначала рассчитайте глубину зоны заражения!");
// Differs from mapNoDepth: there the depth has yet to be calculated, here it is known to be zero
// and leaves no zone to map.
inline const QString mapZeroDepth = QStringLiteral("Глубина зоны заражения равна нулю: зон заражения нет!");
inline const QString mapNoActualArea =
    QStringLiteral("Сначала рассчитайте площадь зоны фактического заражения!");

// The caption of the program's own error boxes.
inline const QString errorCaption = QStringLiteral("Произошла ошибка");

// An input that is no number, as the escaped-error box names it.
inline QString notANumber(const QString& text) {
    // The input is quoted unchanged: "1,5" gives «1,5» at the start of the message, and an empty
    // text gives «».
    return QStringLiteral("«%1» не является допустимым числом.").arg(text);
}

} // namespace expected
