// Tests of a result as a window shows it: the number a following step reads is the number the text shows.
#include "roads/OtherSubstance.h"
#include "roads/Shown.h"
#include "text/Errors.h"
#include "text/NumberText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

class ShownTest : public ::testing::TestWithParam<char16_t> {
protected:
    void SetUp() override { text::setDecimalSeparator(GetParam()); }
    void TearDown() override { text::setDecimalSeparator(u'.'); }
};

QString errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const text::ConversionError& e) {
        return e.text();
    }
    return QString();
}

} // namespace

// Whatever a step computed, the value it hands on is the one the window's text reads as, digit for digit.
TEST_P(ShownTest, AComputedValueReadsAsItsText) {
    const long double values[] = {
        0.0L,  -0.0L,   1.8f,         0.1f,    363.0f, 1.0f / 3.0f, -2.5f,
        1e-7f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, 1e15f,  1.0L / 3.0L, 2.0L / 7.0L * 1e10L};
    for (const long double value : values) {
        const Shown shown = Shown::number(value);
        EXPECT_EQ(shown.text(), text::showNumber(value));
        const float read = text::parseNumber(shown.text());
        EXPECT_EQ(shown.value(), read) << shown.text().toStdString();
        EXPECT_EQ(std::signbit(shown.value()), std::signbit(read)) << shown.text().toStdString();
        EXPECT_EQ(shown.reading(), std::optional<float>(read));
    }
}

// What no step reads as a number is refused as the same text typed into a field would be.
TEST_P(ShownTest, AMarkAnEmptyFieldOrANonNumberIsRefusedAsItsText) {
    const Shown cases[] = {Shown(),
                           Shown::ofText(QStringLiteral("Error")),
                           Shown::ofText(QStringLiteral(">363")),
                           Shown::number(std::numeric_limits<float>::quiet_NaN()),
                           Shown::number(std::numeric_limits<float>::infinity()),
                           Shown::number(1e39L)};
    for (const Shown& shown : cases) {
        EXPECT_EQ(shown.reading(), std::nullopt) << shown.text().toStdString();
        const QString expected = errorOf([&] { text::parseNumber(shown.text()); });
        ASSERT_FALSE(expected.isEmpty()) << shown.text().toStdString();
        EXPECT_EQ(errorOf([&] { shown.value(); }), expected);
    }
}

// A text a scenario file kept is read when a step reads it, as the field's text is.
TEST_P(ShownTest, ATextKeptIsReadAsTheField) {
    const QString typed = QStringLiteral("2") + QChar(GetParam()) + QStringLiteral("5");
    EXPECT_EQ(Shown::ofText(typed).value(), 2.5f);
    EXPECT_EQ(Shown::ofText(typed), Shown::number(2.5f));
}

INSTANTIATE_TEST_SUITE_P(Separators, ShownTest, ::testing::Values(u'.', u','));

// An empty property is never taken as 1: the first one left empty (or blanks only) is named.
TEST(OtherSubstance, TheFirstEmptyPropertyIsNamed) {
    using calc::Message;
    const QStringList typed{QStringLiteral("2"),   QStringLiteral("30"), QStringLiteral("600"),
                            QStringLiteral("100"), QStringLiteral("64"), QStringLiteral("0.5"),
                            QStringLiteral("1.2")};
    EXPECT_EQ(missingOtherProperty(typed), std::nullopt);
    const Message named[] = {
        Message::NoHeatCapacity,   Message::NoTemperatureDifference, Message::NoHeatOfEvaporation,
        Message::NoVapourPressure, Message::NoMolecularWeight,       Message::NoToxodoseRatio,
        Message::NoDensity};
    for (int i = 0; i < otherSubstanceFieldCount; ++i) {
        QStringList fields = typed;
        fields[i] = i % 2 == 0 ? QString() : QStringLiteral("  ");
        if (i + 1 < otherSubstanceFieldCount)
            fields[i + 1] = QString();
        EXPECT_EQ(missingOtherProperty(fields), named[i]) << i;
    }
    EXPECT_EQ(missingOtherProperty(typed.mid(0, 6)), Message::NoDensity);
}

// With several texts that are no numbers, the one named is R's, as the window has always told.
TEST(OtherSubstance, TheToxodoseRatioIsReadFirst) {
    text::setDecimalSeparator(u'.');
    const QStringList typed{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("1"),
                            QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("r"),
                            QStringLiteral("1")};
    EXPECT_EQ(errorOf([&] { otherSubstanceRow(typed); }),
              errorOf([] { text::parseNumber(QStringLiteral("r")); }));
}
