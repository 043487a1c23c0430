#pragma once
// A light bulb: powered, it glows yellow and lights the room (the dark overlay); it counts as
// done while it is lit. Whether the room is dark at all is the stage's choice (a DarkRoom among
// its objects); the bulb only lights and darkens the overlay.
#include <string_view>

#include <glm/vec4.hpp>

#include "game/devices/dark_light.h"
#include "game/devices/no_battery_object.h"
#include "game/feedback/renderer_color_changer.h"

class LightBulb : public NoBatteryObject {
public:
    static constexpr glm::vec4 kLitColor{1.0f, 0.921569f, 0.0156863f, 1.0f};

    // Scene data (found among the children at creation when not set); the overlay is MyEffector's.
    engine::Handle<QuillonUtilities::RendererColorChanger> colorChanger;
    engine::Handle<DarkLight> darkLight;

    std::string_view Kind() const override { return "LightBulb"; }
    void Init() override;
    void OnConnected() override;
    void OnDisconnected() override;

protected:
    void Awake() override;
};
