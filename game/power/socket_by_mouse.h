#pragma once
// A socket with a mouse beside it: a trap. A plug put in while nothing stands between the mouse
// and the socket slides in without power, the mouse walks to its cable, bites it twice and the
// stage is lost. With a wall between them, or once the mouse can bite no more (its guard says so,
// also while the trap runs), the socket behaves as a plain one.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/render/material.h"
#include "game/power/plug_socket.h"

class MyRope;

class SocketByMouse : public PlugSocket {
public:
    static constexpr float kWallCheckDistance = 30.0f;
    static constexpr float kStopShortOfCable = 1.8f;

    // Scene data.
    engine::Handle<engine::GameObject> mouseTransform;
    engine::Handle<engine::Animator> anim;
    std::shared_ptr<engine::Material> damageMat;
    engine::Handle<engine::GameObject> smokeParticle;

    glm::vec3 RopePos() const { return ropePos_; }
    MyRope* BittenRope() const { return rope_.Get(); }
    // The trap has been sprung in this stage.
    bool IsTrapped() const { return trapped_; }
    std::string_view Kind() const override { return "SocketByMouse"; }

    void PlugIn(Plug* plug) override;
    // Whether the mouse beside it can bite: not once it is knocked out or carried off. A mouse
    // with no guard of its own always can.
    bool GuardCanBite() const;

private:
    bool WallBetweenMouseAndSocket() const;
    void SpringTrap(Plug& plug);
    static engine::Routine GameOverAnimation(SocketByMouse& socket);
    static engine::Routine FlashCable(engine::Handle<MyRope> rope, std::shared_ptr<engine::Material> damage,
                                      std::shared_ptr<engine::Material> normal);

    glm::vec3 ropePos_{0.0f};
    engine::Handle<MyRope> rope_;
    bool trapped_ = false;
};
