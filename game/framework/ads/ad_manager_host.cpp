#include "game/framework/ads/ad_manager_host.h"

#include "game/framework/ads/ad_manager.h"
#include "game/kit/routine_extensions.h"

namespace VedazEvarav::Ads {

void AdManagerHost::StartLoadLoop(float intervalSeconds) {
    RoutineExtensions::DoRepeatedly(*this, intervalSeconds, [this](int step) {
        // The first step comes at once; loads are served from the end of the first interval on.
        if (step > 1 && manager_) manager_->ServeOneLoad();
    });
}

}  // namespace VedazEvarav::Ads
