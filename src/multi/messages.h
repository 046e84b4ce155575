// Messages of the multi-substance road's windows for refused input.
#pragma once

#include <QString>

namespace multi {

// Inline, so several source files can include this header without clashing definitions at link
// time. The text says "less than zero": a zero wind is not what it describes.
inline QString negativeWindMessage() {
    return QStringLiteral("Скорость ветра не может быть меньше нуля! Повторите ввод!");
}
inline QString negativeTimeMessage() {
    return QStringLiteral("Время не может быть меньше нуля! Повторите ввод!");
}
inline QString negativeQuantityMessage() {
    return QStringLiteral("Количество пролитого вещества не может быть меньше нуля! Повторите ввод!");
}
inline QString negativeLayerMessage() {
    return QStringLiteral(
        "Толщина слоя АХОВ вылившегося на поверхность не может быть меньше нуля! Повторите ввод!");
}
// Names no field, unlike the messages above, so after it the operator has to look over every
// input.
inline QString badInputMessage() {
    return QStringLiteral("Неправильный ввод параметров, повторите ввод!");
}
inline QString noSubstanceMessage() {
    return QStringLiteral("Не выбрано вещество!");
}
inline QString noClassMessage() {
    return QStringLiteral("Не выбрана степень вертикальной устойчивости воздуха!");
}

} // namespace multi
