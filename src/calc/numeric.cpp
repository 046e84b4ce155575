// Numbers of the calculations: 32-bit storage of results and the detection of arithmetic faults.
#include "calc/numeric.h"

#include <cmath>

namespace calc {

namespace {

const char* faultText(FaultKind kind) {
    switch (kind) {
    case FaultKind::DivisionByZero:
        return "Деление на ноль";
    case FaultKind::InvalidOperation:
        return "Недопустимая операция с плавающей точкой";
    case FaultKind::Overflow:
        return "Переполнение при операции с плавающей точкой";
    }
    return "";
}

} // namespace

CalcFault::CalcFault(FaultKind kind) : std::runtime_error(faultText(kind)), m_kind(kind) {}

void throwFault(FaultKind kind) {
    throw CalcFault(kind);
}

Extended squareRoot(Extended x) {
    if (std::isnan(x) || x < 0)
        throw CalcFault(FaultKind::InvalidOperation);
    return std::sqrt(x);
}

double power(double base, double exponent) {
    if (std::isnan(base) || std::isnan(exponent))
        throw CalcFault(FaultKind::InvalidOperation);
    if (base < 0 && std::trunc(exponent) != exponent)
        throw CalcFault(FaultKind::InvalidOperation);
    if (base == 0 && exponent < 0)
        throw CalcFault(FaultKind::DivisionByZero);
    const double r = std::pow(base, exponent);
    if (std::isinf(r))
        throw CalcFault(FaultKind::Overflow);
    return r;
}

} // namespace calc
