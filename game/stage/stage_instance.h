#pragma once
// One build of a stage: what StageData describes, made real under a stage root. It keeps the
// run-time lists of the build (devices, sockets, other objects, coins, plugs) and answers the
// game loop's two questions, cleared and lost. Each build has its own instance, on its own object
// (the first of the objects the build places under the root), so a rebuild of the same stage
// always starts with fresh lists and a cleared loss latch while the data stays untouched.
//
//   StageInstance& stage = StageInstance::Init(data, root, hooks);   // CleanStage, GenerateStage, SetLinkObj
//   if (stage.IsClear()) ...
//   if (stage.IsGameOver()) ...   // once per frame by the game loop
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/services/stage_generator.h"
#include "game/stage/stage_data.h"

class NoBatteryObject;
class Plug;
class PlugSocket;
class StageObject;
class IStageCoin;
class StageTemplateCatalog;

// What a build needs beyond the stage data.
struct StageBuildHooks {
    // For the placements' parameters; none: parameters are not applied.
    const StageTemplateCatalog* catalog = nullptr;
    // Puts the current phone skin on a device (the phone decides whether it is one).
    std::function<void(NoBatteryObject&)> setPhoneSkin;
    // Runs once the stage is linked (the designer's OnStageCrated).
    std::function<void()> OnStageCrated;
};

class StageInstance final : public engine::Component, public flow::IStageData {
public:
    // A plug out of sight longer than this, without a break, loses the stage.
    static constexpr float kHiddenPlugSeconds = 0.5f;
    // At most this many steps of 1/60 s for the cables to come to rest when a stage is built.
    static constexpr int kSettleSteps = 600;

    // Builds `data` under `parent`: CleanStage(parent) (the root's earlier children go at the end
    // of this frame), GenerateStage, SetLinkObj. Returns the new build's instance.
    static StageInstance& Init(std::shared_ptr<const StageData> data, engine::GameObject& parent, const StageBuildHooks& hooks = {});
    // Destroys every child of `parent` at the end of the frame; the children are the ones it holds now.
    static void CleanStage(engine::GameObject& parent);

    const StageData& Data() const { return *data_; }
    const std::shared_ptr<const StageData>& DataPtr() const { return data_; }

    // --- run-time lists (this build's) -------------------------------------------------------
    // One per objectData entry, then one per hookUpObjectData entry.
    const std::vector<engine::Handle<NoBatteryObject>>& objects() const { return objects_; }
    // Every socket in build order; a socket object with three sockets gives three entries.
    const std::vector<engine::Handle<PlugSocket>>& sockets() const { return sockets_; }
    const std::vector<engine::Handle<StageObject>>& OtherObjects() const { return otherObjects_; }
    // The coin components (IStageCoin) found in OtherObjects on a coin stage.
    const std::vector<engine::Handle<engine::Component>>& coins() const { return coins_; }
    // The plugs of the objectData devices, in order.
    const std::vector<engine::Handle<Plug>>& PlugList() const { return plugList_; }
    // Every plug the player can carry: PlugList, then the own plugs of the stage's extensions in
    // socket order. The runner's "plug:N" goes by this list.
    std::vector<Plug*> AllPlugs() const;
    bool isGameOver() const { return isGameOver_; }
    double gameOverTime() const { return gameOverTime_; }
    // The frame in which this build was made: its machines run from then on.
    std::int64_t BuiltFrame() const { return builtFrame_; }

    // On a coin stage: every coin taken (none at all counts as cleared; a coin that is gone counts
    // as taken). Otherwise: every device powered (a device that is gone is not).
    bool IsClear() const override;
    // Latched: once a plug has been out of the main camera's view for more than
    // kHiddenPlugSeconds without a break. Each call adds the frame's scaled time while a plug is
    // hidden (at most once per frame) and resets the time once every plug is seen.
    bool IsGameOver() const override;
    bool IsCoinStage() const override { return data_ && data_->IsCoinStage; }
    // Puts the current phone skin on a device (again, after a skin change).
    void SetPhoneSkin(NoBatteryObject& device) const;

    // flow::IStageData
    engine::GameObject& Object() override { return GetGameObject(); }
    const std::string& Name() const override { return data_->id; }
    flow::StageTutorial Tutorial() const override { return static_cast<flow::StageTutorial>(data_->TutorialType); }
    // AllPlugs.
    std::vector<flow::IStagePlug*> Plugs() override;
    // PlugList.
    std::vector<flow::IStagePlug*> DevicePlugs() override;
    std::vector<flow::IStageSocket*> Sockets() override;

private:
    void GenerateStage(engine::GameObject& parent);
    void SetLinkObj();
    // Puts the build's plugs where they will rest (in their socket, or set down on what is under
    // them) and lets its cables fall to rest, before the stage is first seen.
    void SettleCables(engine::GameObject& parent);
    void SetFreePlugsDown();
    void StandClear(Plug& plug);
    engine::GameObject* Place(const std::string& templateName, engine::GameObject& parent, const std::string& entry, const PlacementParams& params);

    std::shared_ptr<const StageData> data_;
    StageBuildHooks hooks_;
    std::vector<engine::Handle<NoBatteryObject>> objects_;
    std::vector<engine::Handle<PlugSocket>> sockets_;
    std::vector<engine::Handle<StageObject>> otherObjects_;
    std::vector<engine::Handle<engine::Component>> coins_;
    std::vector<engine::Handle<Plug>> plugList_;
    mutable bool isGameOver_ = false;
    mutable double gameOverTime_ = 0.0;
    mutable std::int64_t lastLossFrame_ = -1;
    std::int64_t builtFrame_ = 0;
};
