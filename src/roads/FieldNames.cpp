// The input fields as messages name them.
#include "roads/FieldNames.h"

#include "calc/catalogue.h"
#include "roads/OtherSubstance.h"
#include "text/NumberText.h"

namespace field_names {

QString name(Field field) {
    switch (field) {
    case Field::Amount:
        return QStringLiteral("Количество разлившегося вещества, т");
    case Field::WindSpeed:
        return QStringLiteral("Скорость ветра, м/с");
    case Field::Temperature:
        return QStringLiteral("Температура, °С");
    case Field::Layer:
        return QStringLiteral("Толщина слоя АХОВ, м");
    case Field::Hours:
        return QStringLiteral("Время после начала аварии, ч");
    case Field::HeatCapacity:
        return QStringLiteral("Удельная теплоёмкость жидкого АХОВ, кДж/(кг·°С)");
    case Field::TemperatureDifference:
        return QStringLiteral("Разница температур жидкого АХОВ до и после разрушения ёмкости, °С");
    case Field::HeatOfEvaporation:
        return QStringLiteral("Удельная теплота испарения жидкого АХОВ, кДж/кг");
    case Field::VapourPressure:
        return QStringLiteral("Давление насыщенного пара вещества, мм рт. ст.");
    case Field::MolecularWeight:
        return QStringLiteral("Молекулярный вес вещества");
    case Field::ToxodoseRatio:
        return QStringLiteral("Отношение пороговой токсодозы хлора к пороговой токсодозе вводимого вещества");
    case Field::Density:
        return QStringLiteral("Плотность АХОВ, т/м³");
    case Field::Distance:
        return QStringLiteral("Расстояние до источника, км");
    case Field::Provision:
        return QStringLiteral("Обеспеченность противогазами, %");
    }
    return QString();
}

Field otherProperty(int index) {
    return static_cast<Field>(static_cast<int>(Field::HeatCapacity) + index);
}

QString detail(const QString& name, const QString& what) {
    if (name.isEmpty())
        return what.left(1).toUpper() + what.mid(1);
    return QStringLiteral("Поле «%1»: %2").arg(name, what);
}

QString expectedNumber() {
    return QStringLiteral("ожидается число, например 0") + text::decimalSeparator() + QStringLiteral("05");
}

QString impossibleValue() {
    return QStringLiteral("с этим значением расчёт невозможен");
}

namespace {

bool reads(const QString& text, bool (*test)(float)) {
    const std::optional<float> value = text::readNumber(text);
    return value && test(*value);
}

} // namespace

std::optional<Field> equivalentFaultCause(const SingleRoad::EquivalentTexts& texts) {
    const bool other = texts.substancePosition == calc::otherSubstance &&
                       texts.otherSubstance.size() == otherSubstanceFieldCount;
    const auto property = [&texts](Field field) {
        return texts.otherSubstance[static_cast<int>(field) - static_cast<int>(Field::HeatCapacity)];
    };
    const auto zero = [](float v) { return v == 0; };
    if (other && reads(property(Field::HeatOfEvaporation), zero))
        return Field::HeatOfEvaporation;
    if (other && reads(property(Field::MolecularWeight), [](float v) { return v < 0; }))
        return Field::MolecularWeight;
    if (reads(texts.layer, zero))
        return Field::Layer;
    for (const Field field : {Field::Density, Field::VapourPressure})
        if (other && reads(property(field), zero))
            return field;
    return std::nullopt;
}

std::optional<Field> firstNotNumber(const std::vector<std::pair<Field, QString>>& readingOrder) {
    for (const auto& [field, text] : readingOrder)
        if (!text::readNumber(text))
            return field;
    return std::nullopt;
}

std::vector<std::pair<Field, QString>> equivalentReadingOrder(const SingleRoad::EquivalentTexts& texts) {
    return {{Field::WindSpeed, texts.windSpeed},
            {Field::Amount, texts.amount},
            {Field::Temperature, texts.temperature},
            {Field::Layer, texts.layer},
            {Field::Hours, texts.hours}};
}

} // namespace field_names
