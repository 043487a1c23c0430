/*
 * Words a range as the rule a number must meet, matching the ends Contains accepts.
 */
#include "game/stage/stage_ranges.h"

#include <sstream>

std::string NumberRange::Rule() const {
    std::ostringstream text;
    if (minExcluded) {
        text << "must be greater than " << min << " and at most " << max;
    } else {
        text << "must be from " << min << " to " << max;
    }
    return text.str();
}
