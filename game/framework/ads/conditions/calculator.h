#pragma once
// Comparisons the ad conditions are written in: a live quantity against a fixed threshold.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace VedazEvarav::Conditions {

enum class CompareOperation : std::int32_t {
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    Less = 3,
    GreaterThanOrEqualTo = 4,
    LessThanOrEqualTo = 5,
};

enum class BooleanOperation : std::int32_t { And = 0, Or = 1, Xor = 2 };

namespace Calculator {

// Logs "unexpected operation type {0}" for an operation outside the enumeration.
void ReportUnexpected(std::int32_t operation);

// value1 <op> value2 in the values' natural order; an unknown operation is logged and holds.
template <class T>
bool Calculate(const T& value1, CompareOperation operation, const T& value2) {
    switch (operation) {
        case CompareOperation::Equal: return value1 == value2;
        case CompareOperation::NotEqual: return !(value1 == value2);
        case CompareOperation::Greater: return value1 > value2;
        case CompareOperation::Less: return value1 < value2;
        case CompareOperation::GreaterThanOrEqualTo: return value1 >= value2;
        case CompareOperation::LessThanOrEqualTo: return value1 <= value2;
    }
    ReportUnexpected(static_cast<std::int32_t>(operation));
    return true;
}

bool Calculate(bool value1, BooleanOperation operation, bool value2);

// A time elapsed since a moment, in 100-nanosecond ticks, against a span; none means the moment
// never happened: longer than any span (greater, and never equal).
bool CalculateElapsed(std::optional<std::int64_t> elapsedTicks, CompareOperation operation, std::int64_t spanTicks);

// "==", "!=", ">", "<", ">=", "<="; an unknown operation is logged and gives "".
std::string ToMarkString(CompareOperation operation);
// "EQ", "NOT", "GT", "LT", "GTE", "LTE"; an unknown operation is logged and gives "".
std::string ToShortString(CompareOperation operation);

}  // namespace Calculator
}  // namespace VedazEvarav::Conditions
