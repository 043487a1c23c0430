/*
 * Has the stage generator on the same object build a stage, then dresses the finished stage in the
 * plug skin and starts its tutorial. Init clears away the previous tutorial before it asks for a
 * stage, and the generator answers through OnStageCreated. The pin and hole names are shared by
 * the skin methods: TakeSkin checks and stores them, ApplySkin puts them on a stage. ShowTutorial
 * waits across frames, so it works from handles and looks up the stage again after its delay.
 */
#include "game/flow/stage_facade.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/flow/my_game_manager.h"

StageFacade::StageFacade(std::shared_ptr<FlowServices> services) : services_(std::move(services)) {
    RequireEveryServiceSlot(services_.get(), "StageFacade");
}

void StageFacade::Awake() {
    for (const auto& c : GetGameObject().Components()) {
        if (c->IsAlive() && dynamic_cast<flow::IStageGenerator*>(c.get())) {
            generator_ = c.get();
            break;
        }
    }
    // Only stores the names; OnStageCreated puts a skin on each stage as it is built.
    TakeSkin(services_->skinData->CurrentPlugSkinTemplates());
}

flow::IStageGenerator* StageFacade::Generator() const { return dynamic_cast<flow::IStageGenerator*>(generator_.Get()); }

flow::IStageData* StageFacade::CurrentStage() const {
    flow::IStageGenerator* generator = Generator();
    return generator ? generator->CurrentStage() : nullptr;
}

void StageFacade::Init() {
    // The tutorial of the last stage must not watch (or outlive) the stage that replaces it.
    services_->tutorialPanel->StopTutorial();
    // Ends a ShowTutorial still in its delay or waiting on a socket of the old stage.
    StopAllRoutines();
    flow::IStageGenerator* generator = Generator();
    if (!generator) {
        engine::Log::Error("StageFacade on " + GetGameObject().Name() + " has no stage generator; no stage is built");
        return;
    }
    // However late the generator calls back, the handle makes the callback do nothing once the
    // facade is gone.
    engine::Handle<StageFacade> self(this);
    generator->Init([self](flow::IStageData& stage) {
        if (StageFacade* facade = self.Get()) facade->OnStageCreated(stage);
    });
}

void StageFacade::OnStageCreated(flow::IStageData& stage) {
    // The handle to the stage's object tells the routine, after its delay, whether this stage is
    // still the current one.
    StartRoutine(ShowTutorial(engine::Handle<StageFacade>(this), engine::Handle<engine::GameObject>(stage.Object())));
    // Each new stage wears the plug skin current now, which a skin window may have changed.
    TakeSkin(services_->skinData->CurrentPlugSkinTemplates());
    ApplySkin(stage);
}

bool StageFacade::TakeSkin(const std::vector<std::string>& skinTemplates) {
    if (skinTemplates.size() < 3) {
        engine::Log::Error("a plug skin needs three templates (the pin at 1, the hole at 2); this one has " +
                           std::to_string(skinTemplates.size()) + ", so the pins and holes stay as they are");
        return false;
    }
    plugPin_ = skinTemplates[1];
    connetHole_ = skinTemplates[2];
    return true;
}

void StageFacade::UpdateSkin(const std::vector<std::string>& skinTemplates) {
    if (!TakeSkin(skinTemplates)) return;
    // With no stage standing, only the names are stored; the next stage reads the current skin
    // afresh in OnStageCreated.
    if (flow::IStageData* stage = CurrentStage()) ApplySkin(*stage);
}

void StageFacade::ApplySkin(flow::IStageData& stage) {
    // An empty name means the skin has no such part: the stage's own stays.
    if (!plugPin_.empty()) {
        for (flow::IStagePlug* plug : stage.DevicePlugs()) plug->SetPin(plugPin_);
    }
    if (!connetHole_.empty()) {
        for (flow::IStageSocket* socket : stage.Sockets()) socket->ShowHole(connetHole_);
    }
}

const std::string* StageFacade::GetBallMat() {
    if (ballMats.empty()) return nullptr;
    // The pointer leads into ballMats and holds only until that list is changed.
    return &ballMats[static_cast<std::size_t>(GetScene().Random().Range(0, static_cast<int>(ballMats.size())))];
}

engine::Routine StageFacade::ShowTutorial(engine::Handle<StageFacade> self, engine::Handle<engine::GameObject> stageObject) {
    co_await engine::Seconds(kTutorialDelay);
    StageFacade* facade = self.Get();
    flow::IStageData* stage = facade ? facade->CurrentStage() : nullptr;
    // The stage this routine was started for may have been replaced meanwhile.
    if (!stage || !stageObject || &stage->Object() != stageObject.Get()) co_return;
    const flow::StageTutorial type = stage->Tutorial();
    if (type == flow::StageTutorial::None) co_return;

    // Tutorials run only on the first pass through the stage list.
    MyGameManager* manager = MyGameManager::Instance();
    flow::IStageGenerator* generator = facade->Generator();
    // With 40 stages, level 40 still gets its tutorial and level 41, the first of the second pass,
    // does not.
    if (!manager || !generator || generator->TotalStageCount() < manager->CurrentLevel()) co_return;

    const std::vector<flow::IStagePlug*> plugs = stage->Plugs();
    const std::vector<flow::IStageSocket*> sockets = stage->Sockets();
    if (plugs.empty() || sockets.empty()) {
        engine::Log::Error("stage " + stage->Name() + " has a tutorial but no plug or no socket to show it with");
        co_return;
    }
    flow::IStagePlug* plug = plugs.front();
    flow::IStageSocket* socket = sockets.front();
    // Stands guard for the raw socket pointer, which cannot tell by itself that its object is
    // gone.
    const engine::Handle<engine::GameObject> socketObject(socket->Object());
    flow::ITutorialPanel& panel = *facade->services_->tutorialPanel;
    // Keeps the panel alive while this routine waits on it.
    const std::shared_ptr<flow::ITutorialPanel> keepPanel = facade->services_->tutorialPanel;

    // The waits are named: GCC 12 destroys owning temporaries of a co_await expression twice.
    if (type == flow::StageTutorial::First || type == flow::StageTutorial::Fan) {
        panel.ShowDragTutorial(plug->Object(), socket->Object());
        // The handle is tested first, so a socket that went away ends the wait without the raw
        // pointer being read.
        engine::Until connected{[socketObject, socket] { return !socketObject || socket->IsConnecting(); }};
        co_await connected;
    } else {
        // The other tutorial types lead from the plug to the centre of its rope, and end when the
        // first socket is no longer connected.
        panel.ShowDragTutorial(plug->Object().GetTransform().Position(), plug->RopeCentre());
        engine::Until pulled{[socketObject, socket] { return !socketObject || !socket->IsConnecting(); }};
        co_await pulled;
    }
    // When the wait ended because the socket's object went away, the panel is left as it is;
    // stopping the old tutorial on a stage change is Init's work.
    if (socketObject) panel.Deactivate();
}
