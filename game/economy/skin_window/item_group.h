#pragma once
// A page of the skin window: one icon per skin of its group, in table order. Activating it reads
// the unlock states again and selects the skin in use; a tap on an unlocked icon selects it and
// shows it (on the window's preview and on the stage behind the window); closing the window stores
// a changed selection (DecideItem). RandomUnlock flashes through the locked icons, slowing down,
// and unlocks the one it lands on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/economy/skin_group.h"
#include "game/economy/skin_table.h"
#include "game/economy/skin_window/item_icon.h"

class BaseItemGroup : public engine::Component {
public:
    // Scene data: makes one icon under the page's grid.
    std::function<ItemIcon&(engine::GameObject& grid, int index)> itemSpawner;
    engine::Handle<engine::GameObject> grid;
    std::shared_ptr<engine::Sprite> thumbnail;  // the tab's picture
    std::vector<engine::Handle<ItemIcon>> iconList;

    virtual void Pepare() {}
    virtual void Activate() { GetGameObject().SetActive(true); }
    virtual void Deactivate() { GetGameObject().SetActive(false); }
    virtual void OnTapItemCallback(BaseItemIcon&) {}
    virtual void DecideItem() {}
    virtual void ShowSkinOnViewer(const SkinInfo&) {}
    virtual void RandomUnlock(std::function<void(ItemIcon&)>) {}
    // The unlock and add-coin buttons belong on this page.
    virtual bool OffersUnlock() const { return true; }

    int MaxItemAmount() const { return static_cast<int>(iconList.size()); }
    int UnlockedItemAmount() const;
    std::vector<ItemIcon*> LockedIcons() const;
};

class ItemGroup : public BaseItemGroup {
public:
    // Flashes of a random unlock, drawn from this range.
    static constexpr int kMinFlashes = 18;
    static constexpr int kMaxFlashes = 20;

    SkinGroup skinGroup = SkinGroup::Plug;
    engine::Handle<ItemIcon> currentIcon;
    int initialId = 0;
    engine::Handle<engine::GameObject> howToGetSkin;
    // The window's preview picture.
    engine::Handle<engine::Image> preview;

    void Pepare() override;
    void Activate() override;
    void OnTapItemCallback(BaseItemIcon& icon) override;
    void DecideItem() override;
    void ShowSkinOnViewer(const SkinInfo& info) override;
    void RandomUnlock(std::function<void(ItemIcon&)> onSuccess) override;
    bool IsFlashing() const { return flashCor.IsRunning(); }
    // Frames each flash n of f holds its highlight.
    static int HoldFrames(int n, int f);

protected:
    // Puts the skin on the stage behind the window (and, at closing, for good).
    virtual void ApplyToStage(const SkinInfo&) {}

private:
    engine::Routine Flash(std::function<void(ItemIcon&)> onSuccess);
    void Select(ItemIcon& icon);
    engine::RoutineHandle flashCor;
};

// The plug page: the pin and hole go onto the stage's plugs and sockets.
class PlugItemGroup final : public ItemGroup {
protected:
    void ApplyToStage(const SkinInfo& info) override;
};

// The background page: the floor of the stage takes the skin in the stage's colour.
class BackgroundGroup final : public ItemGroup {
protected:
    void ApplyToStage(const SkinInfo& info) override;
};

// The phone page: phones come from treasure boxes, so it offers no purchase and shows the hint.
class PhoneSkinGroup final : public ItemGroup {
public:
    void ShowSkinOnViewer(const SkinInfo& info) override;
    bool OffersUnlock() const override { return false; }

protected:
    void ApplyToStage(const SkinInfo& info) override;
};
