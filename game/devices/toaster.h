#pragma once
// A toaster: the first power starts the toast, which is done half a second later for good, even
// if the plug is pulled meanwhile.
#include <string_view>

#include "engine/physics/primitive_colliders.h"
#include "game/devices/one_shot_device.h"

class Toaster : public OneShotDevice {
public:
    static constexpr float kToastSeconds = 0.5f;

    // Scene data: switched off when the toast starts.
    engine::Handle<engine::BoxCollider> col;

    bool IsBaked() const { return Finished(); }
    bool IsToasting() const { return Started(); }
    std::string_view Kind() const override { return "Toaster"; }

protected:
    void StartRun() override;

private:
    void Baked();
};
