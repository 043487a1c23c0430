#pragma once
// A television: done half a second after power arrives (a pull before that cancels it); pulled
// out, its screen goes dark 0.3 s later.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "game/devices/no_battery_object.h"

class Television : public NoBatteryObject {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kEmptyDelay = 0.3f;

    engine::Handle<engine::Animator> anim;  // found among the children at creation when not set

    std::string_view Kind() const override { return "Television"; }
    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Awake() override;

private:
    void SwitchedOn();

    glm::vec3 baseScale_{1.0f};
};
