// The program's messages for refused input, in one table.
#include "calc/messages.h"

namespace calc {

std::string_view text(Message message) {
    switch (message) {
    case Message::BadInput:
        return "Неправильный ввод параметров, повторите ввод!";
    case Message::NoSubstance:
        return "Не выбрано вещество!";
    case Message::NoStabilityClass:
        return "Не выбрана степень вертикальной устойчивости воздуха!";
    case Message::NoClassDecided:
        return "Не определена степень вертикальной устойчивости воздуха! Выполните расчёт эквивалентного "
               "количества вещества.";
    case Message::WrongTimeOfDay:
        return "Неправильно выбрано время суток! Повторите ввод!";
    case Message::WrongCloudiness:
        return "Неправильно выбрана облачность! Повторите ввод!";
    case Message::NegativeQuantity:
        return "Количество пролитого вещества не может быть меньше нуля! Повторите ввод!";
    case Message::NegativeWind:
        return "Скорость ветра не может быть меньше нуля! Повторите ввод!";
    case Message::NegativeLayer:
        return "Толщина слоя АХОВ вылившегося на поверхность не может быть меньше нуля! Повторите ввод!";
    case Message::NegativeTimeSinceAccident:
        return "Время прошедшее после аварии не может быть меньше нуля! Повторите ввод!";
    case Message::NegativeTime:
        return "Время не может быть меньше нуля! Повторите ввод!";
    case Message::NegativeTimeSinceRelease:
        return "Время после выброса не может быть меньше нуля! Повторите ввод!";
    case Message::NegativeDepth:
        return "Глубина распространения облака АХОВ не может быть меньше нуля! Повторите ввод!";
    case Message::NegativeDistance:
        return "Расстояние до источника АХОВ не может быть меньше нуля! Повторите ввод!";
    case Message::ProvisionAboveHundred:
        return "Обеспеченность противогазами не может быть >100%! Повторите ввод!";
    case Message::NegativeProvision:
        return "Обеспеченность противогазами не может быть меньше нуля! Повторите ввод!";
    case Message::NoPlacement:
        return "Не выбраны условия нахождения людей!";
    case Message::DepthOfNegativeQuantity:
        return "Эквивалентное количество вещества меньше нуля: глубина зоны заражения не определена!";
    case Message::DepthBeyondTable:
        return "Эквивалентное количество вещества больше 1000 т: глубина зоны заражения вне таблицы!";
    case Message::NoHeatCapacity:
        return "Не введена удельная теплоёмкость жидкого АХОВ!";
    case Message::NoTemperatureDifference:
        return "Не введена разница температур жидкого АХОВ до и после разрушения ёмкости!";
    case Message::NoHeatOfEvaporation:
        return "Не введена удельная теплота испарения жидкого АХОВ!";
    case Message::NoVapourPressure:
        return "Не введено давление насыщенного пара вещества!";
    case Message::NoMolecularWeight:
        return "Не введён молекулярный вес вещества!";
    case Message::NoToxodoseRatio:
        return "Не введено отношение пороговой токсодозы хлора к пороговой токсодозе вводимого вещества!";
    case Message::NoDensity:
        return "Не введена плотность АХОВ!";
    }
    return {};
}

} // namespace calc
