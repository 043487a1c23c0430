/*
 * Drives a toy car between two points for as long as it is connected. Connecting starts the
 * endless Drive routine and disconnecting stops it. The heading lives in isMoveFoward, outside the
 * routine, so it survives a power cut.
 */
#include "game/hazards/mini_car.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "game/hazards/hazard_kit.h"

void MiniCar::Start() {
    isMoveFoward = true;
    SetIsConnecting(true);
}

void MiniCar::Init() {
    NoBatteryObject::Init();
    InitRope();
    SetIsConnecting(true);
}

void MiniCar::OnConnected() {
    StopAllRoutines();
    StartRoutine(Drive(*this));
}

void MiniCar::OnDisconnected() { StopAllRoutines(); }

engine::Routine MiniCar::Drive(MiniCar& car) {
    for (;;) {
        engine::GameObject* body = car.carTransform.Get();
        // True heads for startPoint, false for endPoint.
        engine::GameObject* goal = car.isMoveFoward ? car.startPoint.Get() : car.endPoint.Get();
        if (!body || !goal) co_return;
        engine::Transform& t = body->GetTransform();
        const glm::vec3 start = t.Position();
        const glm::vec3 end = goal->GetTransform().Position();
        const float distance = glm::distance(start, end);
        if (const std::optional<float> yaw = hazard_kit::YawTowards(end - start)) {
            const glm::vec3 e = t.EulerAngles();
            t.SetEulerAngles({e.x, *yaw, e.z});
        }
        // Measured from where the car stands now, so a resumed leg keeps its speed: 12 units at
        // speed 6 take 2 seconds.
        const float seconds = car.moveSpeed > 0.0f ? distance / car.moveSpeed : 0.0f;
        float elapsed = 0.0f;
        while (elapsed < seconds) {
            co_await engine::NextFrame();
            elapsed += static_cast<float>(car.Time().deltaTime);
            if (engine::GameObject* b = car.carTransform.Get()) b->GetTransform().SetPosition(start + (end - start) * std::min(elapsed / seconds, 1.0f));
        }
        // Flipped only on arrival; a leg cut short keeps its goal for the next connection.
        car.isMoveFoward = !car.isMoveFoward;
        // A leg of zero seconds skips the loop above, so without this wait the routine could spin
        // forever within one frame.
        co_await engine::NextFrame();
    }
}
