/*
 * Evaluates the comparisons and boolean combinations that conditions are written with, and gives
 * each comparison's sign or short name. The switches list the known operations without a default,
 * so a number cast from outside the enumeration falls past them and is logged through
 * ReportUnexpected. It then gets a fixed answer: true from the evaluations, empty text from the
 * names.
 */
#include "game/framework/ads/conditions/calculator.h"

#include "engine/core/log.h"

namespace VedazEvarav::Conditions::Calculator {

void ReportUnexpected(std::int32_t operation) { engine::Log::Error("unexpected operation type " + std::to_string(operation)); }

bool Calculate(bool value1, BooleanOperation operation, bool value2) {
    switch (operation) {
        case BooleanOperation::And: return value1 && value2;
        case BooleanOperation::Or: return value1 || value2;
        // For two bools inequality is exclusive or: true with true gives false.
        case BooleanOperation::Xor: return value1 != value2;
    }
    ReportUnexpected(static_cast<std::int32_t>(operation));
    return true;
}

// With no elapsed time, Greater lets an interval since the last interstitial hold before the first
// one is recorded, whereas Less does not.
bool CalculateElapsed(std::optional<std::int64_t> elapsedTicks, CompareOperation operation, std::int64_t spanTicks) {
    // A known time takes the ordinary template comparison: 700 ticks Greater than 500 holds.
    if (elapsedTicks) return Calculate(*elapsedTicks, operation, spanTicks);
    switch (operation) {
        case CompareOperation::Equal:
        case CompareOperation::Less:
        case CompareOperation::LessThanOrEqualTo: return false;
        case CompareOperation::NotEqual:
        case CompareOperation::Greater:
        case CompareOperation::GreaterThanOrEqualTo: return true;
    }
    ReportUnexpected(static_cast<std::int32_t>(operation));
    return true;
}

std::string ToMarkString(CompareOperation operation) {
    switch (operation) {
        case CompareOperation::Equal: return "==";
        case CompareOperation::NotEqual: return "!=";
        case CompareOperation::Greater: return ">";
        case CompareOperation::Less: return "<";
        case CompareOperation::GreaterThanOrEqualTo: return ">=";
        case CompareOperation::LessThanOrEqualTo: return "<=";
    }
    ReportUnexpected(static_cast<std::int32_t>(operation));
    return "";
}

std::string ToShortString(CompareOperation operation) {
    switch (operation) {
        case CompareOperation::Equal: return "EQ";
        case CompareOperation::NotEqual: return "NOT";
        case CompareOperation::Greater: return "GT";
        case CompareOperation::Less: return "LT";
        case CompareOperation::GreaterThanOrEqualTo: return "GTE";
        case CompareOperation::LessThanOrEqualTo: return "LTE";
    }
    ReportUnexpected(static_cast<std::int32_t>(operation));
    return "";
}

}  // namespace VedazEvarav::Conditions::Calculator
