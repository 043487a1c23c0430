/*
 * Drives a skin tile from setup through selection to unlocking. Prepare stores the tap callback,
 * lock state and skin, and the later calls work from those fields. A locked tile gets its covers
 * from CoversFor by way of SetCovers, while ShowObj puts up the unlocked picture. Selection has no
 * flag of its own: the frame's active state is the record.
 */
#include "game/economy/skin_window/item_icon.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_thumbnail_sprite.h"

void BaseItemIcon::OnSelect() {
    if (engine::GameObject* f = frame.Get()) f->SetActive(true);
}

void BaseItemIcon::OnRelease() {
    if (engine::GameObject* f = frame.Get()) f->SetActive(false);
    RectTrans().SetScale({1, 1});
}

bool BaseItemIcon::IsSelected() const {
    const engine::GameObject* f = frame.Get();
    return f && f->ActiveSelf();
}

void BaseItemIcon::OnClick() {
    ChangeScale(glm::vec2(kPressScale), {1, 1}, engine::AnimationCurve::Linear(0, 0, 1, 1), kPressTime);
    if (onTapAction) onTapAction(*this);
}

// A style outside 0 to 2 is turned away before the lock state is looked at, so nullopt means
// "change nothing" even for an unlocked skin. With style 2, Phone skin 5 gets the question mark
// but Plug skin 5 the silhouette.
std::optional<ItemIcon::Covers> ItemIcon::CoversFor(int style, SkinGroup group, int skinId, bool unlocked) {
    if (style < 0 || style > 2) return std::nullopt;
    if (unlocked) return Covers{};
    if (style == 0) return Covers{true, false};
    if (style == 1) return Covers{false, true};
    const bool question = skinId == 8 || (group == SkinGroup::Phone && skinId == 5);
    return Covers{question, !question};
}

void ItemIcon::SetCovers() {
    const int style = Cordane::SkinDataManager::Instance() ? Cordane::SkinDataManager::Instance()->SkinViwerTypeId : 0;
    const std::optional<Covers> covers = CoversFor(style, MySkinGroup, MyId(), IsUnlocked);
    if (!covers) return;
    if (engine::GameObject* q = hatena.Get()) q->SetActive(covers->question);
    if (engine::GameObject* s = hatena2.Get()) s->SetActive(covers->silhouette);
}

void ItemIcon::Prepare(bool isUnlocked, std::function<void(BaseItemIcon&)> onTap, SkinGroup group, const SkinInfo* info) {
    onTapAction = std::move(onTap);
    IsUnlocked = isUnlocked;
    if (engine::GameObject* f = frame.Get()) f->SetActive(false);
    RectTrans().SetScale({1, 1});
    RectTrans().SetRotationZ(0);
    MySkinGroup = group;
    MySkinInfo = info;
    // The skin must be stored by now, as the silhouette is made from it. This also hides the
    // thumbnail, so it has to run before ShowObj, which shows it again.
    if (auto* illust = dynamic_cast<IllustIcon*>(this)) illust->PrepareSilhouette();
    if (IsUnlocked) ShowObj();
    SetCovers();
}

void ItemIcon::UpdateUnlockState(bool isUnlocked) {
    if (isUnlocked == IsUnlocked) return;
    IsUnlocked = isUnlocked;
    SetCovers();
    if (IsUnlocked) ShowObj();
}

// Clears both covers directly instead of through SetCovers, so they go away whatever the icon
// style is.
void ItemIcon::OnUnlock() {
    IsUnlocked = true;
    if (engine::GameObject* q = hatena.Get()) q->SetActive(false);
    if (engine::GameObject* s = hatena2.Get()) s->SetActive(false);
    ShowObj();
}

void IllustIcon::PrepareSilhouette() {
    if (auto* s = silhouette.Get(); s && MySkinInfo) s->SetSprite(SkinThumbnail(*MySkinInfo));
    if (auto* t = thumbnail.Get()) t->GetGameObject().SetActive(false);
}

void IllustIcon::ShowObj() {
    auto* t = thumbnail.Get();
    if (!t || !MySkinInfo) return;
    t->SetSprite(SkinThumbnail(*MySkinInfo));
    t->GetGameObject().SetActive(true);
}
