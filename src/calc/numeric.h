// Numbers of the calculations: 32-bit storage of results and the detection of arithmetic faults.
//
// Every stored value of a calculation is a float; the arithmetic between stores runs in long double
// (x87 extended precision on x86-64). A calculation never lets an infinity or a NaN through: a division
// by zero, an undefined operation or a result beyond the float range throws CalcFault, which the window
// platform reports like any other error that escapes a handler.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

namespace calc {

using Extended = long double;

enum class FaultKind { DivisionByZero, InvalidOperation, Overflow };

class CalcFault : public std::runtime_error {
public:
    explicit CalcFault(FaultKind kind);
    FaultKind kind() const { return m_kind; }

private:
    FaultKind m_kind;
};

// Throws CalcFault of `kind`: kept out of line, so that the checks below, which every step makes many
// times, are inlined.
[[noreturn]] void throwFault(FaultKind kind);

// Rounds an extended result to its stored value of type `Stored`. A NaN is an invalid operation; a value
// whose rounding leaves the type's range is an overflow.
template <typename Stored> Stored storeAs(Extended x) {
    if (std::isnan(x))
        throwFault(FaultKind::InvalidOperation);
    const Stored stored = static_cast<Stored>(x);
    if (std::isinf(stored))
        throwFault(FaultKind::Overflow);
    return stored;
}

// A result stored in 32 bits, as the calculations store it.
inline float store(Extended x) {
    return storeAs<float>(x);
}

// The same check for a value held in double precision.
inline double storeDouble(Extended x) {
    return storeAs<double>(x);
}

// numerator / denominator in extended precision: 0 / 0 is an invalid operation, x / 0 a division by zero.
inline Extended divide(Extended numerator, Extended denominator) {
    if (std::isnan(numerator) || std::isnan(denominator))
        throwFault(FaultKind::InvalidOperation);
    if (denominator == 0)
        throwFault(numerator == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
    const Extended q = numerator / denominator;
    if (std::isinf(q))
        throwFault(FaultKind::Overflow);
    return q;
}

// x truncated toward zero, as std::trunc truncates it, by arithmetic alone: the x87 truncates only once
// its rounding mode is changed, and changing it back and forth stalls the processor each time, which the
// batch's every row pays. Below 2^(p - 1), p the digits of the mantissa, the sum of the magnitude and that
// power is rounded (to the nearest, the default rounding, in the type's full precision, the x87's default)
// to a whole number, which the difference gives back exactly; one less where it rounded up. Every value
// beyond it is whole already, as is an infinity; a NaN stays one.
inline Extended truncate(Extended x) {
    constexpr Extended wholeFrom = [] {
        Extended power = 1;
        for (int i = 1; i < std::numeric_limits<Extended>::digits; ++i)
            power *= 2;
        return power;
    }();
    const Extended magnitude = std::fabs(x);
    if (!(magnitude < wholeFrom))
        return x;
    Extended whole = (magnitude + wholeFrom) - wholeFrom;
    if (whole > magnitude)
        whole -= 1;
    return std::copysign(whole, x);
}

// Square root in extended precision; a negative argument is an invalid operation.
Extended squareRoot(Extended x);

// std::pow on double. A negative base with a fractional exponent is an invalid operation, zero to a
// negative power a division by zero, an infinite result an overflow.
double power(double base, double exponent);

} // namespace calc
