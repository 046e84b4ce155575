// Shown: a result as a window shows it, its text and the number a following step reads from it.
//
// The windows show a computed value in the general format with 15 significant digits, and a following step
// reads the value as the window shows it: a float shows exactly, so that is the value itself; a wider value
// reads as its 15 digits do. A mark shown
// in place of a number ("Error", ">363"), an empty field and a text restored from a file are read as a
// window's text would be, so a step that reads one refuses it as it refuses a typed text.
#pragma once

#include <QString>

#include <optional>

class Shown {
public:
    // An empty field.
    Shown() = default;
    // A computed value, shown with 15 significant digits.
    static Shown number(long double value);
    // A text that is no computed value: a mark, or a text as a file kept it.
    static Shown ofText(QString text);

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    void clear() { *this = Shown(); }

    // The number a step reads from the field; throws text::ConversionError naming the text where the field
    // holds none.
    float value() const;
    // The same, or none where value() would throw.
    std::optional<float> reading() const;

    bool operator==(const Shown& other) const { return m_text == other.m_text; }
    bool operator!=(const Shown& other) const { return !(*this == other); }

private:
    QString m_text;
    // The value a step reads from a computed number; none for a text, which is read when asked for.
    std::optional<float> m_value;
};
