/*
 * Chooses the stage for the current level out of the active pattern's packs and has StageInstance
 * build it under a root that this component owns. ApplyStagePattern fills the list of packs, and
 * Init then picks a stage and takes one of two paths: an immediate build in the present room, or a
 * routine that builds a second room and moves the camera there. Both paths go through InitStage,
 * which paints the floor before the objects are made. While a pan runs, its old and new rooms live
 * in pan_, and the current root and floor change hands only in FinishPan. Objects are held through
 * handles that are tested before use, because stages, floors and skins can be destroyed between
 * calls.
 */
#include "game/stage/stage_generator.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "game/devices/no_battery_object.h"
#include "game/devices/no_battery_phone.h"
#include "game/devices/phone_skin.h"
#include "game/devices/phone_material.h"
#include "game/stage_model/camera_settings.h"
#include "game/services/ad_policy.h"
#include "game/services/challenge_mode.h"
#include "game/services/game_session.h"
#include "game/services/screens.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"
#include "game/economy/background_replica_skin.h"
#include "game/stage/stage_file_loader.h"
#include "game/stage_model/stage_object.h"
#include "game/stage/stage_table.h"

using QuillonUtilities::Easing;
using QuillonUtilities::VellUtilities;

namespace {

flow::IGameSession* Manager() { return flow::IGameSession::Running(); }

// Only a phone itself (not a kind derived from it) wears the phone skin.
void ApplyPhoneSkin(NoBatteryObject& device, const std::string& skinTemplate) {
    // typeid compares the exact dynamic type, where a dynamic_cast would also accept derived
    // kinds. The same test is what makes the static_cast below valid.
    if (skinTemplate.empty() || typeid(device) != typeid(NoBatteryPhone)) return;
    engine::Scene& scene = device.GetScene();
    engine::GameObject* made = scene.Instantiate(skinTemplate, &device.GetGameObject());
    PhoneSkin* skin = made ? made->GetComponentInChildren<PhoneSkin>(true) : nullptr;
    if (skin) {
        static_cast<NoBatteryPhone&>(device).SetPhoneSkin(*skin);
    } else if (made) {
        engine::Log::Error("the phone skin template \"" + skinTemplate + "\" has no phone skin; the phone keeps its body");
        // The object was already made as a child of the device, so without this it would stay on
        // the phone with no skin to offer.
        scene.DestroyImmediate(*made);
    }
}

bool ChallengeRunning() {
    flow::IGameSession* manager = Manager();
    return manager && manager->ChallengeMode() && manager->ChallengeMode()->IsChallengeMode();
}

}  // namespace

// Without content the defaults of the header stay, such as a stage distance of 50 and no advert.
// The pattern list is copied here but none is chosen, so the list of packs is empty until
// ApplyStagePattern or Init runs.
StageGenerator::StageGenerator(StageGeneratorSetup setup) : setup_(std::move(setup)) {
    if (const StageContent* content = setup_.content.get()) {
        stagePatterns = content->stagePatterns;
        adStage = content->adStage;
        isAd = content->isAd;
        StageTable = content->StageTable;
        stageDistance = content->stageDistance;
    }
    // Coin stages and boss bonus stages shine in gold.
    bonusStageMat = engine::Material::Create({1.0f, 0.83f, 0.35f, 1.0f}, "Bonus Stage Floor");
}

// --- patterns ----------------------------------------------------------------------------------

bool StageGenerator::UsePattern(const StagePattern& pattern) {
    // A refused pattern returns before anything is assigned, so the packs and the active ID always
    // belong to the same pattern.
    if (pattern.StageCount() < kMinimumPatternStages) {
        engine::Log::Error("stage pattern " + pattern.ID + " holds " + std::to_string(pattern.StageCount()) + " stages, fewer than " +
                           std::to_string(kMinimumPatternStages) + "; it is skipped");
        return false;
    }
    packs_ = pattern.Packs;
    activePatternId_ = pattern.ID;
    return true;
}

// List order decides: the first pattern with enough stages wins. If none has enough, the packs are
// cleared as well, and the next Init sees the empty list and tries again.
bool StageGenerator::UseFallbackPattern() {
    for (const StagePattern& pattern : stagePatterns) {
        if (UsePattern(pattern)) return true;
    }
    packs_.clear();
    activePatternId_.clear();
    engine::Log::Error("no stage pattern holds at least " + std::to_string(kMinimumPatternStages) + " stages; no stage can be built");
    return false;
}

std::vector<std::string> StageGenerator::StagePatternIDs() const {
    std::vector<std::string> ids;
    for (const StagePattern& pattern : stagePatterns) ids.push_back(pattern.ID);
    return ids;
}

// The first entry with the wanted ID settles the matter; a later duplicate is not tried.
// CurrentStagePatternID keeps the requested name even when the fallback is taken, while
// activePatternId_ names the pattern really in use. The stage already standing is not rebuilt.
void StageGenerator::ApplyStagePattern() {
    for (const StagePattern& pattern : stagePatterns) {
        if (pattern.ID != CurrentStagePatternID) continue;
        if (UsePattern(pattern)) return;
        UseFallbackPattern();
        return;
    }
    engine::Log::Warning("not found stage pattern " + CurrentStagePatternID);
    UseFallbackPattern();
}

int StageGenerator::StageDataCount() const {
    int n = 0;
    // An empty pack pointer counts as zero stages, matching GetStageData, which skips it. The two
    // must agree, or places would shift against the count.
    for (const auto& pack : packs_) n += pack ? pack->Count() : 0;
    return n;
}

// The advert comes first, then the challenge, and only then the list. The index is checked after
// those two, so they are returned even for a place outside the list.
std::shared_ptr<const StageData> StageGenerator::GetStageData(int stageIndex) const {
    if (isAd && adStage) return adStage;
    if (ChallengeRunning() && setup_.challengeStage) {
        if (auto stage = setup_.challengeStage()) return stage;
    }
    if (stageIndex < 0) return nullptr;
    int first = 0;
    for (const auto& pack : packs_) {
        if (!pack) continue;
        // The index is global and each pack covers the range that starts at first. With packs of 3
        // and 4 stages, index 5 fails 5 < 3, first becomes 3, then 5 < 7 holds and the second pack
        // gives its Stages[2].
        if (stageIndex < first + pack->Count()) return pack->Stages[static_cast<std::size_t>(stageIndex - first)];
        first += pack->Count();
    }
    return nullptr;
}

int StageGenerator::GetDataIndex(int level) const {
    const int count = StageDataCount();
    const int place = LevelToStageDataIndex(level, count);
    const int mapped = GetStageDataIndexByStageTable(place, StageTable);
    // Valid places run from 0 to count - 1, so in a list of 20 a table entry of 20 is already
    // refused and the unmapped place is returned.
    return mapped >= 0 && mapped < count ? mapped : place;
}

const std::shared_ptr<engine::Material>& StageGenerator::GetPhoneMaterial(int color) const {
    // The leading :: is needed because this member hides the free function of the same name.
    // Colours out of range go to the nearest end: -1 becomes 0 and 9 becomes 5.
    return ::GetPhoneMaterial(static_cast<PhoneColor>(std::clamp(color, 0, 5)));
}

// Works out the mapping a second time only to log a bad table entry, since GetDataIndex drops one
// silently. The index is stored even when an advert or challenge stage is returned, so it keeps
// naming the level's own place.
std::shared_ptr<const StageData> StageGenerator::ChooseStage(int level) {
    const int count = StageDataCount();
    const int place = LevelToStageDataIndex(level, count);
    const int mapped = GetStageDataIndexByStageTable(place, StageTable);
    if (mapped != place && (mapped < 0 || mapped >= count)) {
        engine::Log::Warning("stage table entry " + std::to_string(place) + " names place " + std::to_string(mapped) + ", outside the " + std::to_string(count) +
                             " stages of pattern " + activePatternId_ + "; place " + std::to_string(place) + " is used");
    }
    currentIndex_ = GetDataIndex(level);
    if (isAd && !adStage) engine::Log::Warning("the advert stage is switched on but missing; the level's stage is built");
    if (ChallengeRunning() && setup_.challengeStage && !setup_.challengeStage()) {
        engine::Log::Warning("the challenge names no stage; the level's stage is built");
    }
    return GetStageData(currentIndex_);
}

// --- building ----------------------------------------------------------------------------------

std::vector<engine::Handle<engine::Renderer>> StageGenerator::RenderersOf(engine::GameObject& object) {
    std::vector<engine::Handle<engine::Renderer>> out;
    for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>(true)) out.emplace_back(r);
    return out;
}

// Makes only what is lacking, so the root and floor are reused from one build to the next. A floor
// that could not be made leaves its handle empty and is tried again at the next Init.
void StageGenerator::EnsureRoom() {
    engine::Scene& scene = GetScene();
    if (!currentStageParent_) {
        engine::GameObject& root = scene.CreateObject("StageRoot", &GetGameObject());
        root.SetSiblingIndex(0);
        currentStageParent_ = &root;
    }
    if (!floorParent_) {
        floorParent_ = scene.Instantiate(setup_.floorTemplate, &GetGameObject());
        if (!floorParent_) engine::Log::Error("the floor template \"" + setup_.floorTemplate + "\" is missing; stages stand on nothing");
        // The cached renderers belong to this one floor, so they are gathered again whenever the
        // floor is replaced.
        currentFloors_ = floorParent_ ? RenderersOf(*floorParent_) : std::vector<engine::Handle<engine::Renderer>>{};
    }
}

void StageGenerator::Init(std::function<void(flow::IStageData&)> onStart) {
    // A pan still running would destroy, when it ends, the root this build is about to use.
    if (pan_.running) FinishPan();
    // This lets Init work without an earlier ApplyStagePattern. On this return, as on the one for
    // a missing stage, onStart is not called.
    if (packs_.empty() && !UseFallbackPattern()) return;
    flow::IGameSession* manager = Manager();
    const int level = manager ? manager->CurrentLevel() : 1;
    currentData_ = ChooseStage(level);
    if (!currentData_) {
        engine::Log::Error("no stage for level " + std::to_string(level) + " in pattern " + activePatternId_ + "; nothing is built");
        return;
    }
    EnsureRoom();
    if (manager && manager->PansToTheNextStage()) {
        // Set before the routine starts, because FinishPan does nothing while this flag is false.
        pan_.running = true;
        pan_.routine = StartRoutine(GotoNextStageAnimation(*this, std::move(onStart)));
        return;
    }
    GenerateStage();
    // The callback sees the finished stage before its objects receive OnStageStart; the panning
    // path keeps the same order.
    if (onStart) {
        if (StageInstance* stage = current_.Get()) onStart(*stage);
    }
    StartStageObjects();
}

void StageGenerator::GenerateStage() {
    InitStage(currentData_, currentFloors_, *currentStageParent_);
    // The distance is read from the built stage, as InitStage may have put the advert stage in
    // place of currentData_.
    ApplyCameraDistance(current_ ? current_->Data().CameraDistanceZ : currentData_->CameraDistanceZ);
}

// Needs data that is not null. The floors are passed in because during a pan they belong to the
// new room, not to currentFloors_.
void StageGenerator::InitStage(std::shared_ptr<const StageData> data, const std::vector<engine::Handle<engine::Renderer>>& floors, engine::GameObject& root) {
    if (isAd && adStage) data = adStage;
    // This must come before the data is moved into StageInstance::Init at the end; afterwards the
    // pointer is empty. An empty material leaves the floors as they are.
    const std::shared_ptr<engine::Material> floor = FloorMaterialFor(*data);
    for (const auto& r : floors) {
        if (r && floor) r->SetSharedMaterial(floor);
    }
    StageBuildHooks hooks;
    hooks.catalog = setup_.catalog.get();
    // The provider is copied into the hook and asked each time a device is dressed, so a later
    // UpdatePhoneSkin picks up a changed selection.
    hooks.setPhoneSkin = [provider = setup_.phoneSkinTemplate](NoBatteryObject& device) { ApplyPhoneSkin(device, provider ? provider() : std::string()); };
    current_ = &StageInstance::Init(std::move(data), root, hooks);
}

std::shared_ptr<engine::Material> StageGenerator::FloorMaterialFor(const StageData& data) {
    flow::IGameSession* manager = Manager();
    FloorInputs in;
    in.stageColor = data.FloorColor;
    in.isCoinStage = data.IsCoinStage;
    in.isBonusStage = data.IsBonusStage;
    if (manager) {
        in.useLevelSystem = manager->UsesLevelSystem();
        in.currentLevel = manager->CurrentLevel();
        in.isBossLevel = manager->IsBossLevel();
    }
    in.challengeRunning = ChallengeRunning();
    if (in.challengeRunning && setup_.challengeFloorColor) in.challengeColor = setup_.challengeFloorColor();
    const FloorChoice choice = ChooseFloor(in);
    // Returning here means that no background skin is made for a floor that would not use it.
    if (choice.bonus) return bonusStageMat;
    BackgroundReplicaSkin* skin = BackgroundSkinInfo();
    return skin ? skin->GetMat(choice.color) : nullptr;
}

void StageGenerator::ApplyCameraDistance(float distanceZ) {
    flow::IGameSession* manager = Manager();
    if (CameraSettings* camera = manager ? manager->CameraController() : nullptr) {
        camera->distanceZ = distanceZ;
        camera->Refresh();
    }
}

void StageGenerator::StartStageObjects() {
    StageInstance* stage = current_.Get();
    if (!stage) return;
    // Entries keep the positions of the stage data, so one whose template was missing or made no
    // StageObject is empty and is passed over.
    for (const auto& other : stage->OtherObjects()) {
        if (StageObject* o = other.Get()) o->OnStageStart();
    }
}

// --- the camera pan ----------------------------------------------------------------------------

engine::Routine StageGenerator::GotoNextStageAnimation(StageGenerator& self, std::function<void(flow::IStageData&)> onStart) {
    // Runs over several frames: build the next room, wait, move the rig, remove the old room, then
    // hand over. onStart is taken by value so that it lives in the coroutine's own frame, while
    // self is a reference and must outlive the routine.
    engine::Scene& scene = self.GetScene();
    Pan& pan = self.pan_;
    const glm::vec3 step{0.0f, 0.0f, self.stageDistance};
    pan.oldRoot = self.currentStageParent_;
    pan.oldFloor = self.floorParent_;

    // The next room one stage length further on: a floor like this one, and a new root there.
    const glm::vec3 floorPosition = self.floorParent_ ? self.floorParent_->GetTransform().Position() : self.GetTransform().Position();
    // The new room is placed relative to the present floor, so rooms advance along Z with each
    // pan: from a floor at 0 and the default distance of 50, the next stand at 50 and 100.
    pan.newFloor = scene.Instantiate(self.setup_.floorTemplate, &self.GetGameObject());
    if (pan.newFloor) pan.newFloor->GetTransform().SetPosition(floorPosition + step);
    engine::GameObject& root = scene.CreateObject("StageRoot", &self.GetGameObject());
    root.SetSiblingIndex(0);
    root.GetTransform().SetPosition(floorPosition + step);
    pan.newRoot = &root;

    // Where the camera rig is going, known from the start so that a pan cut short can land it.
    flow::IGameSession* manager = Manager();
    CameraSettings* camera = manager ? manager->CameraController() : nullptr;
    if (camera) {
        pan.rig = &camera->GetGameObject();
        pan.rigEnd = pan.rig->GetTransform().Position() + step;
    }

    const auto floors = pan.newFloor ? RenderersOf(*pan.newFloor) : std::vector<engine::Handle<engine::Renderer>>{};
    self.InitStage(self.currentData_, floors, root);
    // Kept in the pan so that FinishPan can apply the distance even if the routine is stopped
    // during the wait below.
    if (StageInstance* built = self.current_.Get()) pan.cameraDistanceZ = built->Data().CameraDistanceZ;
    if (onStart) {
        if (StageInstance* stage = self.current_.Get()) onStart(*stage);
    }
    self.StartStageObjects();

    co_await engine::Seconds(kPanDelaySeconds);

    self.ApplyCameraDistance(pan.cameraDistanceZ);
    if (engine::GameObject* rigObject = pan.rig.Get()) {
        const glm::vec3 start = rigObject->GetTransform().Position();
        // The rig may have moved during the wait, so start and end are taken afresh. Storing the
        // end again makes an interrupted pan land where a full one would.
        pan.rigEnd = start + step;
        // The handle is captured instead of a raw pointer because the rig could be destroyed while
        // the move is under way.
        engine::Handle<engine::GameObject> rig = pan.rig;
        const glm::vec3 end = pan.rigEnd;
        auto move = [rig, start, end](float t) {
            if (engine::GameObject* r = rig.Get()) r->GetTransform().SetPosition(start + (end - start) * std::clamp(Easing::OutQuad(t), 0.0f, 1.0f));
        };
        QuillonUtilities::MyCoroutine lerp = VellUtilities::FloatLerp(kPanSeconds, move);
        co_await lerp.Run();
    }

    // Fetched again because the routine has been suspended since the first call and the running
    // session may have changed.
    manager = Manager();
    if (manager && !manager->ShowsAdsBeforeCameraPan()) {
        flow::IStageClearScreen* clearScreen = manager->StageClearScreen();
        // No interstitial is requested when the clear screen shows its rate window for this level;
        // with no clear screen at all, it is requested.
        if (!clearScreen || !clearScreen->IsShowRateWindow(manager->CurrentLevel())) manager->AdPolicy()->ShowStageClearInterstitial(nullptr);
    }
    if (engine::GameObject* old = pan.oldRoot.Get()) scene.Destroy(*old);
    if (engine::GameObject* old = pan.oldFloor.Get()) scene.Destroy(*old);
    // Destroy takes effect at the end of the frame. After this wait the old room is gone, and
    // FinishPan finds nothing left to destroy.
    co_await engine::NextFrame();
    // FinishPan stops this very routine and resets the state that pan refers to, so it has to stay
    // the last statement.
    self.FinishPan();
}

// Reached both from the end of the routine and from an Init that cuts the pan short. Either way it
// makes the new root, floor and renderers the current ones.
void StageGenerator::FinishPan() {
    if (!pan_.running) return;
    // The state is taken out and reset first, so a repeated call returns at the check above and
    // works on nothing twice.
    Pan pan = std::move(pan_);
    pan_ = Pan{};
    // Stopped before the rig is placed, so that no later step of the move can shift it away from
    // its end position.
    StopRoutine(pan.routine);
    engine::Scene& scene = GetScene();
    // Cut short: the camera lands where the pan was taking it.
    if (engine::GameObject* rig = pan.rig.Get()) rig->GetTransform().SetPosition(pan.rigEnd);
    ApplyCameraDistance(pan.cameraDistanceZ);
    if (engine::GameObject* old = pan.oldRoot.Get()) scene.Destroy(*old);
    if (engine::GameObject* old = pan.oldFloor.Get()) scene.Destroy(*old);
    currentStageParent_ = pan.newRoot;
    floorParent_ = pan.newFloor;
    currentFloors_ = pan.newFloor ? RenderersOf(*pan.newFloor) : std::vector<engine::Handle<engine::Renderer>>{};
}

// --- skins -------------------------------------------------------------------------------------

BackgroundReplicaSkin* StageGenerator::BackgroundSkinInfo() {
    // The skin is cached under the name the setup gave. A changed name destroys the old object and
    // makes a new one; an empty name gives no skin, and the floor then keeps its material.
    const std::string name = setup_.backgroundSkinTemplate ? setup_.backgroundSkinTemplate() : std::string();
    // The skin in use stays until the selection changes (UpdateBackgroundSkin may have put another).
    if (BackgroundReplicaSkin* skin = backgroundSkinInfo_.Get(); skin && name == backgroundSkinSelected_) return skin;
    if (engine::GameObject* old = backgroundSkinObject_.Get()) GetScene().DestroyImmediate(*old);
    // Stored even if making the skin fails. The skin handle is empty in that case, so the next
    // call still tries again.
    backgroundSkinSelected_ = name;
    engine::GameObject* object = name.empty() ? nullptr : GetScene().Instantiate(name);
    BackgroundReplicaSkin* skin = object ? object->GetComponentInChildren<BackgroundReplicaSkin>(true) : nullptr;
    if (object && !skin) {
        engine::Log::Error("the background skin template \"" + name + "\" has no background skin; floors keep their material");
        GetScene().DestroyImmediate(*object);
        return nullptr;
    }
    backgroundSkinObject_ = object;
    backgroundSkinInfo_ = skin;
    return skin;
}

// The template given may differ from the one the setup names. If the setup says A and this is
// called with B, B stays in use until the setup names something other than A.
void StageGenerator::UpdateBackgroundSkin(const std::string& skinTemplate) {
    if (engine::GameObject* old = backgroundSkinObject_.Get()) GetScene().DestroyImmediate(*old);
    backgroundSkinObject_.Reset();
    backgroundSkinInfo_.Reset();
    // This skin holds until the selection changes again.
    backgroundSkinSelected_ = setup_.backgroundSkinTemplate ? setup_.backgroundSkinTemplate() : std::string();
    engine::GameObject* object = GetScene().Instantiate(skinTemplate);
    BackgroundReplicaSkin* skin = object ? object->GetComponentInChildren<BackgroundReplicaSkin>(true) : nullptr;
    if (!skin) {
        engine::Log::Error("the background skin template \"" + skinTemplate + "\" has no background skin; the floor stays as it is");
        if (object) GetScene().DestroyImmediate(*object);
        return;
    }
    backgroundSkinObject_ = object;
    backgroundSkinInfo_ = skin;
    // The stage's own colour, without the level cycling of a build.
    const StageInstance* stage = current_.Get();
    const std::shared_ptr<engine::Material> floor = skin->GetMat(stage ? stage->Data().FloorColor : FloorColor::Blue);
    for (const auto& r : currentFloors_) {
        if (r && floor) r->SetSharedMaterial(floor);
    }
}

void StageGenerator::UpdatePhoneSkin() {
    StageInstance* stage = current_.Get();
    if (!stage) return;
    // Each device goes back through the stage's hook to ApplyPhoneSkin, which leaves devices other
    // than plain phones untouched.
    for (const auto& device : stage->objects()) {
        if (NoBatteryObject* d = device.Get()) stage->SetPhoneSkin(*d);
    }
}
