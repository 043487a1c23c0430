/*
 * Gives each outcome its name as a string literal; a value outside the enum gives "?".
 */
#include "engine/platform/http_client.h"

namespace engine {

const char* ToString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Received: return "Received";
        case HttpOutcome::TimedOut: return "TimedOut";
        case HttpOutcome::Failed: return "Failed";
    }
    return "?";
}

}  // namespace engine
