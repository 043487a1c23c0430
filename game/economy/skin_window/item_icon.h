#pragma once
// An icon of the skin window: a pressable tile with a selection frame. ItemIcon adds the skin it
// stands for and its two locked covers (a question mark, a silhouette), chosen by the remote icon
// style; IllustIcon shows the skin's thumbnail once unlocked (and as the silhouette while locked).
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "game/economy/skin_group.h"
#include "game/economy/skin_table.h"
#include "game/screens/button_parts.h"

class BaseItemIcon : public Cordane::ButtonParts {
public:
    static constexpr float kPressScale = 1.1f;
    static constexpr float kPressTime = 0.2f;

    bool IsUnlocked = false;
    engine::Handle<engine::GameObject> frame;
    std::function<void(BaseItemIcon&)> onTapAction;

    virtual void OnSelect();
    virtual void OnRelease();
    bool IsSelected() const;
    // Press: a pulse from 1.1 back to 1 and the tap callback.
    void OnClick() override;
};

class ItemIcon : public BaseItemIcon {
public:
    // Which covers a skin shows for an icon style: style 0 the question mark, 1 the silhouette,
    // 2 the question mark for skin 8 of any group and Phone skin 5 and the silhouette for the rest;
    // unlocked skins show neither. Another style leaves the covers as they are (none).
    struct Covers {
        bool question = false, silhouette = false;
    };
    static std::optional<Covers> CoversFor(int style, SkinGroup group, int skinId, bool unlocked);

    engine::Handle<engine::GameObject> hatena, hatena2;
    SkinGroup MySkinGroup = SkinGroup::Plug;
    const SkinInfo* MySkinInfo = nullptr;

    void Prepare(bool isUnlocked, std::function<void(BaseItemIcon&)> onTap, SkinGroup group, const SkinInfo* info);
    void UpdateUnlockState(bool isUnlocked);
    void OnUnlock();
    int MyId() const { return MySkinInfo ? MySkinInfo->id : -1; }
    virtual void ShowObj() {}

protected:
    void SetCovers();
};

class IllustIcon : public ItemIcon {
public:
    engine::Handle<engine::Image> thumbnail, silhouette;
    void ShowObj() override;
    void PrepareSilhouette();
};
