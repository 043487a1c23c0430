#include "game/devices/dryer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "game/devices/device_feedback.h"
#include "game/devices/my_effector.h"
#include "game/services/game_session.h"
#include "game/kit/vell_utilities.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/services/stage_generator.h"

using QuillonUtilities::VellUtilities;

namespace {

// The build that `placed` (an object a stage build put under its root) belongs to: the newest
// under that root. Each build's holder is made after the clean-up of the build before, whose
// objects stay beside the new ones until the end of the frame, so the newest holder is the last
// one among the root's children. None when the parent holds no build.
flow::IStageData* BuildOf(const engine::GameObject& placed) {
    const engine::GameObject* root = placed.Parent();
    if (!root) return nullptr;
    for (std::size_t i = root->ChildCount(); i-- > 0;) {
        if (auto* stage = root->Child(i).GetComponent<flow::IStageData>()) return stage;
    }
    return nullptr;
}

}  // namespace

void Dryer::Init() {
    AirDevice::Init();
    std::vector<PlugSocket*> sockets;
    if (flow::IStageData* stage = BuildOf(GetGameObject())) {
        for (flow::IStageSocket* s : stage->Sockets()) {
            if (auto* socket = dynamic_cast<PlugSocket*>(s)) sockets.push_back(socket);
        }
    } else if (engine::GameObject* root = GetGameObject().Parent()) {
        // A scene put together without a stage build: its sockets in the order they were placed.
        sockets = root->GetComponentsInChildren<PlugSocket>(true);
    }
    if (sockets.empty()) {
        engine::Log::Warning("dryer " + GetGameObject().Name() + ": the stage has no socket to keep wet");
        return;
    }
    if (PlugSocket* old = socket_.Get()) old->OnPlugIn.Remove(plugInListener_);
    socket_ = sockets.front();
    plugInListener_ = sockets.front()->OnPlugIn.Add(*this, [this](Plug* plug) { OnSocketPlugIn(plug); });
}

glm::vec3 Dryer::SmokePosition(glm::vec3 start, glm::vec3 propellerPosition, float t) const {
    return start + (propellerPosition - start) * (-(t * t));
}

void Dryer::OnSocketPlugIn(Plug* plug) {
    if (IsEnd() || !plug) return;
    device_feedback::Play(thunderParticle);
    engine::Handle<Plug> thrown(plug);
    StartRoutine(VellUtilities::Delay(kExplosionDelay, [this, thrown] {
        if (Plug* p = thrown.Get()) {
            p->OnDisconnected.Raise();
            if (engine::RigidBody* body = p->Body()) {
                body->SetKinematic(false);
                body->AddForce(glm::vec3(0, 0, -kThrowSpeed), engine::ForceMode::VelocityChange);
            }
        }
        if (MyEffector* effector = MyEffector::Instance()) effector->Shake();
        device_feedback::Play(explosionParticle);
        if (flow::IGameSession* game = flow::IGameSession::Running()) game->OnGameOver();
    }));
}
