/*
 * Fills the skin window's pages with icons, keeps one icon selected and shows its skin. Pepare has
 * to run first, because the other steps work on the icons it makes; Activate then marks the skin
 * in use and notes its id in initialId. Taps and random unlocks meet in Select, which goes through
 * the virtual ShowSkinOnViewer to ApplyToStage, where each kind of page reaches its own part of
 * the stage. What is shown stays a preview until DecideItem finds an id other than initialId and
 * stores it.
 */
#include "game/economy/skin_window/item_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_thumbnail_sprite.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/flow/my_game_manager.h"
#include "game/flow/stage_facade.h"
#include "game/kit/vell_utilities.h"

namespace {

Cordane::SkinDataManager* Skins() { return Cordane::SkinDataManager::Instance(); }

// Null as soon as one link from manager to stage to generator is absent; callers then leave the
// stage as it is.
flow::IStageGenerator* Generator() {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    return facade ? facade->Generator() : nullptr;
}

void Vibrate() { QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::ImpactLight); }

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Goes through all descendants, since setting the layer of the top object alone would leave its
// children on their old layers.
void SetLayerDeep(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerDeep(object.Child(i), layer);
}

}  // namespace

int BaseItemGroup::UnlockedItemAmount() const {
    int n = 0;
    for (const auto& icon : iconList) n += icon && icon->IsUnlocked ? 1 : 0;
    return n;
}

std::vector<ItemIcon*> BaseItemGroup::LockedIcons() const {
    std::vector<ItemIcon*> locked;
    for (const auto& icon : iconList) {
        if (icon && !icon->IsUnlocked) locked.push_back(icon.Get());
    }
    return locked;
}

void ItemGroup::Pepare() {
    Cordane::SkinDataManager* skins = Skins();
    const SkinTable* table = skins ? skins->GetTable(skinGroup) : nullptr;
    engine::GameObject* into = grid.Get() ? grid.Get() : &GetGameObject();
    if (!table || !itemSpawner) return;
    engine::Handle<ItemGroup> self(this);
    for (std::size_t i = 0; i < table->skinList.size(); ++i) {
        // Taken by reference so that &info below points at the table's entry and not at a copy
        // that ends with this pass of the loop.
        const SkinInfo& info = table->skinList[i];
        ItemIcon& icon = itemSpawner(*into, static_cast<int>(i));
        icon.Prepare(skins->IsUnlocked(skinGroup, info.id), [self](BaseItemIcon& tapped) {
            if (ItemGroup* g = self.Get()) g->OnTapItemCallback(tapped);
        }, skinGroup, &info);
        iconList.emplace_back(&icon);
    }
    // A starting value, so that a selection exists even if Activate finds no icon for the skin in
    // use.
    if (!iconList.empty()) currentIcon = iconList.front();
}

void ItemGroup::Activate() {
    BaseItemGroup::Activate();
    Cordane::SkinDataManager* skins = Skins();
    if (!skins) return;
    for (const auto& icon : iconList) {
        // Read again at each opening because skins can also be unlocked outside this page, as the
        // free-skin window does.
        if (icon) icon->UpdateUnlockState(skins->IsUnlocked(skinGroup, icon->MyId()));
    }
    const SkinInfo* current = skins->GetCurrentSkinInfo(skinGroup);
    for (const auto& icon : iconList) {
        // Every icon is released first, so that only the one selected below stays highlighted.
        if (icon) icon->OnRelease();
        if (icon && current && icon->MyId() == current->id) currentIcon = icon;
    }
    ItemIcon* icon = currentIcon.Get();
    if (!icon) return;
    // The baseline for DecideItem: opening with skin 0 and leaving with skin 3 stores 3, while
    // going back to 0 before leaving stores nothing.
    initialId = icon->MyId();
    icon->OnSelect();
    if (icon->MySkinInfo) ShowSkinOnViewer(*icon->MySkinInfo);
}

void ItemGroup::Select(ItemIcon& icon) {
    if (ItemIcon* old = currentIcon.Get()) old->OnRelease();
    icon.OnSelect();
    currentIcon = &icon;
    if (icon.MySkinInfo) ShowSkinOnViewer(*icon.MySkinInfo);
}

void ItemGroup::OnTapItemCallback(BaseItemIcon& tapped) {
    auto* icon = dynamic_cast<ItemIcon*>(&tapped);
    // Taps are also ignored during a flash, because the flash drives the highlights itself and
    // selects the icon it lands on.
    if (!icon || !icon->IsUnlocked || icon == currentIcon.Get() || IsFlashing()) return;
    Select(*icon);
    Vibrate();
}

void ItemGroup::DecideItem() {
    ItemIcon* icon = currentIcon.Get();
    Cordane::SkinDataManager* skins = Skins();
    if (!icon || !skins || icon->MyId() == initialId || !icon->MySkinInfo) return;
    // Stored before ApplyToStage, as the phone page's version puts the stored selection on the
    // stage and would otherwise show the old one.
    skins->UpdateCurrentSkin(skinGroup, SkinData{skinGroup, icon->MyId(), 0});
    ApplyToStage(*icon->MySkinInfo);
    initialId = icon->MyId();
}

void ItemGroup::ShowSkinOnViewer(const SkinInfo& info) {
    if (auto* p = preview.Get()) p->SetSprite(SkinThumbnail(info));
    if (engine::GameObject* hint = howToGetSkin.Get()) hint->SetActive(false);
    ApplyToStage(info);
}

// Later flashes hold longer. With f = 20, flashes 0 to 7 hold 4 frames, 8 to 11 hold 5, 12 to 15
// hold 8 and 16 to 19 hold 11, which makes 128 frames in all.
int ItemGroup::HoldFrames(int n, int f) {
    const float share = static_cast<float>(n) / static_cast<float>(f);
    if (share < 0.4f) return 4;
    if (share < 0.6f) return 5;
    if (share < 0.8f) return 8;
    return 11;
}

void ItemGroup::RandomUnlock(std::function<void(ItemIcon&)> onSuccess) {
    StopRoutine(flashCor);
    flashCor = StartRoutine(Flash(std::move(onSuccess)));
}

// Highlights locked icons one after another in shuffled order, then unlocks and selects the next
// one in line. onSuccess is called only after a successful unlock.
engine::Routine ItemGroup::Flash(std::function<void(ItemIcon&)> onSuccess) {
    std::vector<ItemIcon*> locked = LockedIcons();
    if (locked.empty()) co_return;
    engine::RandomSource& random = GetScene().Random();
    // The upper bound is exclusive, hence the + 1 to make 20 flashes possible.
    const int flashes = random.Range(kMinFlashes, kMaxFlashes + 1);
    if (ItemIcon* current = currentIcon.Get()) current->OnRelease();
    co_await engine::NextFrame();
    const auto shuffle = [&random](std::vector<ItemIcon*>& v) {
        // Swaps each place, from the last down, with a random one at or before it, which gives
        // every order the same chance.
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    };
    shuffle(locked);
    const int count = static_cast<int>(locked.size());
    ItemIcon* flashed = nullptr;
    for (int n = 0; n < flashes; ++n) {
        if (flashed) flashed->OnRelease();
        const int index = n % count;
        // A new order for each round, so the icons do not light up in a repeating pattern.
        if (index == 0 && n > 0) shuffle(locked);
        flashed = locked[static_cast<std::size_t>(index)];
        flashed->OnSelect();
        engine::Frames hold{HoldFrames(n, flashes)};
        co_await hold;
    }
    if (flashed) flashed->OnRelease();
    // The position after the last flash: with 18 flashes and 5 locked icons the last flash is at
    // index 17 % 5 = 2 and the landing at 18 % 5 = 3. With a single locked icon it is always index
    // 0.
    ItemIcon* landed = locked[static_cast<std::size_t>(flashes % count)];
    Cordane::SkinDataManager* skins = Skins();
    if (!skins || !skins->Unlock(skinGroup, landed->MyId())) co_return;
    landed->OnUnlock();
    // The flash released the old icon's highlight at its start; this moves the selection to the
    // new skin and shows it.
    Select(*landed);
    if (onSuccess) onSuccess(*landed);
}

void PlugGroup::ApplyToStage(const SkinInfo& info) {
    StageFacade* facade = stageFacade.Get();
    // A stage set in the scene data comes first; the running game's stage is the fallback.
    if (!facade) {
        MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
        facade = manager ? manager->Stage() : nullptr;
    }
    if (facade) facade->UpdateSkin(info.skins);
}

void PlugGroup::Slide(const engine::Handle<engine::GameObject>& object, glm::vec3 from, glm::vec3 to) {
    if (!object) return;
    object->GetTransform().SetLocalPosition(from);
    auto step = [object, from, to](float t) {
        // The clamp keeps the object from passing its target should t go above 1.
        if (engine::GameObject* o = object.Get()) o->GetTransform().SetLocalPosition(from + (to - from) * std::min(t, 1.0f));
    };
    StartRoutine(QuillonUtilities::VellUtilities::FloatLerp(kViewerMoveSeconds, step).Run());
}

void PlugGroup::ShowSkinOnViewer(const SkinInfo& info) {
    ItemGroup::ShowSkinOnViewer(info);
    SetShown(plugView, true);
    SetShown(unlockButtons, true);
    SetShown(deviceView, false);
    Slide(plug, kPlugFrom, kPlugTo);
    Slide(socket, kSocketFrom, kSocketTo);

    engine::Scene& scene = GetScene();
    // The previous skin's pieces go first, or each selection would pile another pin and hole onto
    // the viewer.
    if (engine::GameObject* old = pinObj_.Get()) scene.DestroyImmediate(*old);
    if (engine::GameObject* old = holeObj_.Get()) scene.DestroyImmediate(*old);
    const int ui = scene.Layers().NameToLayer("UI");
    // The pin hangs on the plug's first child when there is one, otherwise on the plug itself.
    engine::GameObject* pinParent = plug && plug->ChildCount() > 0 ? &plug->Child(0) : plug.Get();
    if (info.skins.size() > 1 && pinParent) pinObj_ = scene.Instantiate(info.skins[1], pinParent);
    if (info.skins.size() > 2 && holePoint) holeObj_ = scene.Instantiate(info.skins[2], holePoint.Get());
    // Runs after both pieces are made; a piece that was not created, or an unknown layer, is
    // skipped.
    for (engine::GameObject* made : {pinObj_.Get(), holeObj_.Get()}) {
        if (made && ui >= 0) SetLayerDeep(*made, ui);
    }
}

void BackgroundGroup::ApplyToStage(const SkinInfo& info) {
    if (flow::IStageGenerator* generator = Generator(); generator && !info.skins.empty()) generator->UpdateBackgroundSkin(info.skins[0]);
}

void PhoneSkinGroup::ShowSkinOnViewer(const SkinInfo& info) {
    // The base version hides the hint, so it has to run before the hint is shown again.
    ItemGroup::ShowSkinOnViewer(info);
    if (engine::GameObject* hint = howToGetSkin.Get()) hint->SetActive(true);
}

// The stage's phones wear the stored selection, so they change once the choice is stored.
void PhoneSkinGroup::ApplyToStage(const SkinInfo&) {
    if (flow::IStageGenerator* generator = Generator()) generator->UpdatePhoneSkin();
}
