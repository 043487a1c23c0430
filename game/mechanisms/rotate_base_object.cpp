/*
 * Sways a model by advancing a phase each frame and mapping it to a yaw, and parents arriving
 * objects to that model so that they turn with it. Connecting and disconnecting only set flags;
 * Update reads them and does the motion. Entries come in through OnTriggerEnter, either directly
 * or from RotateBaseTrigger.
 */
#include "game/mechanisms/rotate_base_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/kit/easing.h"
#include "game/stage_model/stage_object.h"
#include "game/stage_model/tag_name.h"

void RotateBaseObject::Awake() { NoBatteryObject::Awake(); }

float RotateBaseObject::YawAt(float phase) const {
    const float y = QuillonUtilities::Easing::Yoyo(phase);
    // With an angle of 30, a yoyo value of 0 gives -30, 0.5 gives 0 and 1 gives 30.
    return -angle + (2.0f * angle) * y;
}

void RotateBaseObject::Init() {
    NoBatteryObject::Init();
    InitRope();
    // The qualified call bypasses this class's override, which would start the sway.
    NoBatteryObject::OnConnected();
}

void RotateBaseObject::OnConnected() {
    isStop_ = false;
    // Only the first connection sets the phase; later ones go on from where the table stopped.
    if (!isPlayingAnimation_) phase_ = startRate;
    isPlayingAnimation_ = true;
}

void RotateBaseObject::OnDisconnected() { isStop_ = true; }

void RotateBaseObject::Update() {
    if (!isPlayingAnimation_ || isStop_) return;
    phase_ = std::fmod(phase_ + static_cast<float>(Time().deltaTime) * speed, 1.0f);
    // fmod keeps the sign, so a negative speed can take the phase below 0: -0.2 becomes 0.8.
    if (phase_ < 0.0f) phase_ += 1.0f;
    if (engine::GameObject* m = model.Get()) {
        glm::vec3 e = m->GetTransform().LocalEulerAngles();
        m->GetTransform().SetLocalEulerAngles({e.x, YawAt(phase_), e.z});
    }
}

void RotateBaseObject::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = other.GetGameObject();
    if (entering.CompareTag(TagName::Bullet)) return;
    if (entering.Layer() == GetScene().Layers().NameToLayer("MagnetBlock")) return;
    engine::GameObject* m = model.Get();
    if (!m) return;
    engine::Component* rider = entering.GetComponentInParent<StageObject>(true);
    if (!rider) rider = entering.GetComponentInParent<NoBatteryObject>(true);
    if (!rider || rider == this) return;
    engine::GameObject& object = rider->GetGameObject();
    // Parenting the model's own ancestor to it would close a loop in the hierarchy, and an object
    // already below it needs no move.
    if (&object == m || object.IsChildOf(*m) || m->IsChildOf(object)) return;
    object.SetParent(m, true);
}

void RotateBaseTrigger::OnTriggerEnter(engine::Collider& other) {
    if (RotateBaseObject* table = GetGameObject().GetComponentInParent<RotateBaseObject>(true)) table->OnTriggerEnter(other);
}
