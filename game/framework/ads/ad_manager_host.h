#pragma once
// The ad manager's foot in the scene: a root object kept across scene loads whose routines run
// the load loop and the reload delays on the scene's scaled time. Made by AdManager::Connect.
#include "engine/core/component.h"

namespace VedazEvarav::Ads {

class AdManager;

class AdManagerHost final : public engine::Component {
public:
    void Bind(AdManager& manager) { manager_ = &manager; }
    // Serves one queued load every `interval` seconds of scaled game time, the first after one interval.
    void StartLoadLoop(float intervalSeconds);

private:
    AdManager* manager_ = nullptr;
};

}  // namespace VedazEvarav::Ads
