#include "game/stage/stage_instance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_geometry.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_system.h"
#include "game/devices/no_battery_object.h"
#include "game/power/extension_plug_socket.h"
#include "game/power/free_place.h"
#include "game/power/hook_up_object.h"
#include "game/power/my_rope.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/stage_model/stage_coin.h"
#include "game/stage_model/stage_object.h"
#include "game/stage/stage_template_catalog.h"

namespace {

std::string Entry(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

template <class T>
T* FindOn(engine::GameObject& object) {
    if (T* t = object.GetComponent<T>()) return t;
    return object.GetComponentInChildren<T>(true);
}

// The `T` a placed template made (on the object or below it); none, with a line naming the entry,
// when the template made no `T`.
template <class T>
T* MadeBy(engine::GameObject* object, const std::string& stageId, const std::string& entry, const std::string& templateName, const char* what) {
    if (!object) return nullptr;
    T* made = FindOn<T>(*object);
    if (!made) engine::Log::Error("stage " + stageId + ": " + entry + ": the template \"" + templateName + "\" makes no " + what);
    return made;
}

// A cable is laid out along its own X when it is set up: turned towards its plug first, it starts
// out reaching for the plug instead of in whatever way the device faces.
void AimCable(MyRope& rope, const engine::GameObject* towards) {
    if (!towards || rope.IsInitialized()) return;
    engine::Transform& t = rope.GetTransform();
    glm::vec3 to = towards->GetTransform().Position() - t.Position();
    to.y = 0.0f;
    if (glm::length(to) < 1e-3f) return;
    to = glm::normalize(to);
    // Local X onto `to`: a turn about the vertical axis.
    const float yaw = glm::degrees(std::atan2(-to.z, to.x));
    t.SetEulerAngles({0.0f, yaw, 0.0f});
}

// The smallest sideways move that takes `box` (world bounds: centre and half size) out of
// `obstacle`; zero when they do not overlap or the box stands on the obstacle.
glm::vec3 SidewaysOut(glm::vec3 c, glm::vec3 h, glm::vec3 oc, glm::vec3 oh) {
    constexpr float kMargin = 0.02f;
    const glm::vec3 lo = c - h, hi = c + h, olo = oc - oh, ohi = oc + oh;
    const bool overlap = lo.x < ohi.x - kMargin && hi.x > olo.x + kMargin && lo.z < ohi.z - kMargin && hi.z > olo.z + kMargin &&
                         hi.y > olo.y + kMargin && lo.y < ohi.y - kMargin;
    if (!overlap) return glm::vec3(0.0f);
    const float moves[4] = {ohi.x - lo.x + kMargin, olo.x - hi.x - kMargin, ohi.z - lo.z + kMargin, olo.z - hi.z - kMargin};
    int best = 0;
    for (int k = 1; k < 4; ++k) {
        if (std::abs(moves[k]) < std::abs(moves[best])) best = k;
    }
    return best < 2 ? glm::vec3(moves[best], 0, 0) : glm::vec3(0, 0, moves[best]);
}

}  // namespace

void StageInstance::CleanStage(engine::GameObject& parent) {
    // Destroyed at the end of the frame by the scene itself: a pending clean-up must not depend on
    // a routine that a level change could stop before it ran.
    engine::Scene& scene = parent.GetScene();
    for (std::size_t i = parent.ChildCount(); i-- > 0;) scene.Destroy(parent.Child(i));
}

StageInstance& StageInstance::Init(std::shared_ptr<const StageData> data, engine::GameObject& parent, const StageBuildHooks& hooks) {
    CleanStage(parent);
    engine::GameObject& holder = parent.GetScene().CreateObject(data->id, &parent);
    StageInstance& stage = holder.AddComponent<StageInstance>();
    stage.data_ = std::move(data);
    stage.hooks_ = hooks;
    stage.builtFrame_ = stage.Time().frameCount;
    stage.GenerateStage(parent);
    stage.SetLinkObj();
    stage.SettleCables(parent);
    return stage;
}

engine::GameObject* StageInstance::Place(const std::string& templateName, engine::GameObject& parent, const std::string& entry, const PlacementParams& params) {
    engine::GameObject* object = GetScene().Instantiate(templateName, &parent);
    if (!object) {
        engine::Log::Error("stage " + data_->id + ": " + entry + " names the template \"" + templateName + "\", which this scene lacks; the entry is left out");
        return nullptr;
    }
    if (hooks_.catalog && !params.Empty()) {
        const StageTemplate* entryTemplate = hooks_.catalog->Find(templateName);
        if (entryTemplate && entryTemplate->applyParams) entryTemplate->applyParams(*object, params);
    }
    return object;
}

void StageInstance::GenerateStage(engine::GameObject& parent) {
    const StageData& d = *data_;
    const std::size_t n = d.objectData.size();
    objects_.assign(n + d.hookUpObjectData.size(), {});
    plugList_.clear();

    // A device (of either list) at its rotation (world) and local position, in its colour and skin.
    const auto placeDevice = [&](const auto& e, const std::string& entry) -> NoBatteryObject* {
        engine::GameObject* deviceObject = Place(e.NoBatteryObject, parent, entry, e.params);
        NoBatteryObject* device = MadeBy<NoBatteryObject>(deviceObject, d.id, entry, e.NoBatteryObject, "device");
        if (!device) return nullptr;
        deviceObject->GetTransform().SetEulerAngles(e.ObjectRot);
        deviceObject->GetTransform().SetLocalPosition(e.ObjectPos);
        device->color = e.Color;
        SetPhoneSkin(*device);
        return device;
    };

    // Devices with a plug: each device, then its plug.
    for (std::size_t k = 0; k < n; ++k) {
        const ObjectData& e = d.objectData[k];
        const std::string entry = Entry("objectData", k);
        NoBatteryObject* device = placeDevice(e, entry);
        if (!device) continue;

        engine::GameObject* plugObject = Place(e.Plug, parent, entry + ".Plug", {});
        if (Plug* plug = MadeBy<Plug>(plugObject, d.id, entry, e.Plug, "plug")) {
            plugObject->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
            plugObject->GetTransform().SetLocalPosition(e.PlugPos);
            if (plugObject->ChildCount() > 0) plugObject->Child(0).GetTransform().SetLocalEulerAngles(e.PlugRot);
            plug->direction = e.Direction;
            plug->SetRope(device->Rope());
            plug->SetNoBatteryObject(device);
            plug->CanViewFromMouse = e.CanViewFromMouse;
            plugList_.emplace_back(plug);
            device->SetPlug(plug);
        }
        objects_[k] = device;
    }

    // Devices whose cable ends at a fixed hook-up point.
    for (std::size_t j = 0; j < d.hookUpObjectData.size(); ++j) {
        const HookUpObjectData& e = d.hookUpObjectData[j];
        const std::string entry = Entry("hookUpObjectData", j);
        NoBatteryObject* device = placeDevice(e, entry);
        if (!device) continue;

        engine::GameObject* pointObject = Place(e.HookUpObject, parent, entry + ".HookUpObject", {});
        if (HookUpObject* point = MadeBy<HookUpObject>(pointObject, d.id, entry, e.HookUpObject, "hook-up point")) {
            pointObject->GetTransform().SetLocalPosition(e.PlugPos);
            pointObject->GetTransform().SetLocalEulerAngles(e.PlugRot);
            point->SetRope(device->Rope());
            device->SetHookUpObject(point);
        }
        objects_[n + j] = device;
    }

    // Sockets: every socket component of each socket object counts, inactive ones included.
    sockets_.clear();
    for (std::size_t i = 0; i < d.socketData.size(); ++i) {
        const SocketData& e = d.socketData[i];
        engine::GameObject* object = Place(e.Socket, parent, Entry("socketData", i), e.params);
        if (!object) continue;
        object->GetTransform().SetEulerAngles(e.Rot);
        object->GetTransform().SetLocalPosition(e.Pos);
        for (PlugSocket* socket : object->GetComponentsInChildren<PlugSocket>(true)) sockets_.emplace_back(socket);
    }

    otherObjects_.assign(d.otherObjectData.size(), {});
    for (std::size_t i = 0; i < d.otherObjectData.size(); ++i) {
        const OtherObjectData& e = d.otherObjectData[i];
        engine::GameObject* object = Place(e.Obj, parent, Entry("otherObjectData", i), e.params);
        if (!object) continue;
        object->GetTransform().SetLocalPosition(e.Pos);
        object->GetTransform().SetLocalEulerAngles(e.Rot);
        otherObjects_[i] = FindOn<StageObject>(*object);
    }
}

void StageInstance::SetLinkObj() {
    const StageData& d = *data_;
    // Plugs that start in a socket. The loader keeps both indexes in range; a stage made in code
    // that breaks them loses the entry, with a line naming it.
    for (std::size_t i = 0; i < d.plugData.size(); ++i) {
        const PlugData& e = d.plugData[i];
        const bool plugOk = e.PlugIndex >= 0 && e.PlugIndex < static_cast<int>(d.objectData.size()) && objects_[static_cast<std::size_t>(e.PlugIndex)];
        const bool socketOk = e.SocketIndex >= 0 && e.SocketIndex < static_cast<int>(sockets_.size()) && sockets_[static_cast<std::size_t>(e.SocketIndex)];
        if (!plugOk || !socketOk) {
            engine::Log::Error("stage " + d.id + ": " + Entry("plugData", i) + " names " + (plugOk ? "socket " + std::to_string(e.SocketIndex) : "device " + std::to_string(e.PlugIndex)) +
                               ", which the stage does not have; the plug starts free");
            continue;
        }
        sockets_[static_cast<std::size_t>(e.SocketIndex)]->DefaultConnectPlug = objects_[static_cast<std::size_t>(e.PlugIndex)]->GetPlug();
    }
    // Sockets first: a default plug connects now, so its device hears of it before its Init.
    for (const auto& socket : sockets_) {
        if (socket) socket->Init();
    }
    const std::size_t n = d.objectData.size();
    for (std::size_t k = 0; k < objects_.size(); ++k) {
        NoBatteryObject* device = objects_[k].Get();
        if (!device) continue;
        const float length = k < n ? d.objectData[k].RopeLength : d.hookUpObjectData[k - n].RopeLength;
        if (MyRope* rope = device->Rope()) {
            rope->SetLength(length);
            AimCable(*rope, device->GetPlug() ? device->GetPlug()->Anchor.Get() : nullptr);
        }
        device->Init();
    }
    coins_.clear();
    if (d.IsCoinStage) {
        for (const auto& other : otherObjects_) {
            if (!other) continue;
            for (engine::Component* c : other->GetGameObject().GetComponentsInChildren<engine::Component>(true)) {
                if (dynamic_cast<IStageCoin*>(c)) coins_.emplace_back(c);
            }
        }
    }
    if (hooks_.OnStageCrated) hooks_.OnStageCrated();
}

void StageInstance::SetFreePlugsDown() {
    // A plug placed with its body on the floor stands on its pins once the physics has it; set
    // down now, it does not rise under its cable in the first frames.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetScene());
    world.SyncTransforms();
    const std::uint32_t ground = FreePlace::ObstacleMask();
    for (Plug* plug : AllPlugs()) {
        if (PlugSocket* socket = plug->ConnectingSocket()) {
            // A plug that starts in a socket is shown in it, where its insertion ends.
            plug->GetTransform().SetPosition(socket->GetTransform().Position());
            plug->BodyObject().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
            continue;
        }
        engine::RigidBody* body = plug->Body();
        if (!body || body->IsKinematic()) continue;
        float lowest = std::numeric_limits<float>::max();
        for (engine::Collider* c : plug->GetGameObject().GetComponentsInChildren<engine::Collider>()) {
            if (c->IsTrigger() || !c->Enabled()) continue;
            const engine::WorldShape shape = c->GetWorldShape();
            lowest = std::min(lowest, shape.center.y - engine::BoundsHalfSize(shape).y);
        }
        const glm::vec3 at = plug->GetTransform().Position();
        engine::RaycastHit hit;
        if (lowest == std::numeric_limits<float>::max() || !world.Raycast({at, {0, -1, 0}}, &hit, 50.0f, ground, engine::QueryTriggers::Ignore)) continue;
        plug->GetTransform().SetPosition(at + glm::vec3(0, hit.point.y - lowest, 0));
        StandClear(*plug);
    }
}

void StageInstance::StandClear(Plug& plug) {
    // Set down half inside a strip or a device, a plug would be thrown out of it by the physics'
    // first step (and sink 0.1, askew): it stands just beside it instead.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetScene());
    const std::uint32_t hard = FreePlace::ObstacleMask();
    for (int round = 0; round < 4; ++round) {
        world.SyncTransforms();
        glm::vec3 push(0.0f);
        for (engine::Collider* own : plug.GetGameObject().GetComponentsInChildren<engine::Collider>()) {
            if (own->IsTrigger() || !own->Enabled() || push != glm::vec3(0.0f)) continue;
            const engine::WorldShape shape = own->GetWorldShape();
            const glm::vec3 half = engine::BoundsHalfSize(shape);
            for (engine::Collider* other : world.OverlapBox(shape.center, half, shape.rotation, hard, engine::QueryTriggers::Ignore)) {
                const engine::WorldShape o = other->GetWorldShape();
                push = SidewaysOut(shape.center, half, o.center, engine::BoundsHalfSize(o));
                if (push != glm::vec3(0.0f)) break;
            }
        }
        if (push == glm::vec3(0.0f)) return;
        plug.GetTransform().SetPosition(plug.GetTransform().Position() + push);
    }
}

void StageInstance::SettleCables(engine::GameObject& parent) {
    SetFreePlugsDown();
    // The build's objects come after its holder; the ones before it are the old build's, which go
    // at the end of this frame and are no obstacle to the new cables.
    std::unordered_set<const engine::GameObject*> old;
    std::vector<engine::Rope*> ropes;
    bool ours = false;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject& child = parent.Child(i);
        if (&child == &GetGameObject()) ours = true;
        if (!ours) {
            old.insert(&child);
            continue;
        }
        for (engine::Rope* rope : child.GetComponentsInChildren<engine::Rope>()) ropes.push_back(rope);
    }
    if (ropes.empty()) return;
    const auto inOldBuild = [&old, &parent](const engine::Collider& c) {
        for (const engine::GameObject* o = &c.GetGameObject(); o; o = o->Parent()) {
            if (o->Parent() == &parent) return old.contains(o);
        }
        return false;
    };
    engine::RopeSystem::Of(GetScene()).Settle(GetScene(), ropes, kSettleSteps, inOldBuild);
}

bool StageInstance::IsClear() const {
    if (data_->IsCoinStage) {
        for (const auto& coin : coins_) {
            const auto* c = dynamic_cast<const IStageCoin*>(coin.Get());
            if (c && !c->IsGet()) return false;
        }
        return true;
    }
    for (const auto& device : objects_) {
        if (!device || !device->IsConnecting()) return false;
    }
    return true;
}

bool StageInstance::IsGameOver() const {
    if (isGameOver_) return true;
    bool hidden = false;
    for (const auto& plug : plugList_) {
        if (plug && !plug->IsRendererd()) {
            hidden = true;
            break;
        }
    }
    if (!hidden) {
        gameOverTime_ = 0.0;
        return false;
    }
    // The game loop asks once per frame; a second question in the same frame adds no time.
    const std::int64_t frame = Time().frameCount;
    if (frame != lastLossFrame_) {
        lastLossFrame_ = frame;
        gameOverTime_ += Time().deltaTime;
    }
    // Frame times add up in float steps; the hair of tolerance keeps exactly half a second (30
    // frames) from counting as more.
    if (gameOverTime_ > kHiddenPlugSeconds + 1e-6) isGameOver_ = true;
    return isGameOver_;
}

void StageInstance::SetPhoneSkin(NoBatteryObject& device) const {
    if (hooks_.setPhoneSkin) hooks_.setPhoneSkin(device);
}

std::vector<Plug*> StageInstance::AllPlugs() const {
    std::vector<Plug*> out;
    for (const auto& plug : plugList_) {
        if (Plug* p = plug.Get()) out.push_back(p);
    }
    for (const auto& socket : sockets_) {
        const auto* extension = dynamic_cast<const ExtensionPlugSocket*>(socket.Get());
        Plug* own = extension ? extension->plug.Get() : nullptr;
        if (own && std::find(out.begin(), out.end(), own) == out.end()) out.push_back(own);
    }
    return out;
}

std::vector<flow::IStagePlug*> StageInstance::Plugs() {
    std::vector<flow::IStagePlug*> out;
    for (Plug* p : AllPlugs()) out.push_back(p);
    return out;
}

std::vector<flow::IStagePlug*> StageInstance::DevicePlugs() {
    std::vector<flow::IStagePlug*> out;
    for (const auto& plug : plugList_) {
        if (Plug* p = plug.Get()) out.push_back(p);
    }
    return out;
}

std::vector<flow::IStageSocket*> StageInstance::Sockets() {
    std::vector<flow::IStageSocket*> out;
    for (const auto& socket : sockets_) {
        if (PlugSocket* s = socket.Get()) out.push_back(s);
    }
    return out;
}
