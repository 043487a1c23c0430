#pragma once
// A page of the skin window: one icon per skin of its group, in table order. Activating it reads
// the unlock states again and selects the skin in use; a tap on an unlocked icon selects it and
// shows it (on the window's preview and on the stage behind the window); closing the window stores
// a changed selection (DecideItem). RandomUnlock flashes through the locked icons, slowing down,
// and unlocks the one it lands on.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/economy/skin_group.h"
#include "game/economy/skin_table.h"
#include "game/economy/skin_window/item_icon.h"

class StageFacade;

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

// The plug page: the pin and hole go onto the stage's plugs and sockets and, when the window has
// one, into its viewer: a plug that slides in beside a socket, the skin's pin on the plug and its
// hole in the socket, on the interface layer.
class PlugGroup final : public ItemGroup {
public:
    static constexpr float kViewerMoveSeconds = 0.4f;
    static constexpr glm::vec3 kPlugFrom{5.39f, 3.24f, 18.96f};
    static constexpr glm::vec3 kPlugTo{0.39f, 3.24f, 18.96f};
    static constexpr glm::vec3 kSocketFrom{-4.61f, 3.24f, 18.96f};
    static constexpr glm::vec3 kSocketTo{-1.25f, 3.24f, 19.51f};

    // Scene data; none: the running game's stage, and no viewer.
    engine::Handle<StageFacade> stageFacade;
    engine::Handle<engine::GameObject> unlockButtons, plugView, deviceView;
    engine::Handle<engine::GameObject> plug, socket;  // the viewer's plug and socket
    engine::Handle<engine::GameObject> holePoint;

    void ShowSkinOnViewer(const SkinInfo& info) override;
    engine::GameObject* PinObject() const { return pinObj_.Get(); }
    engine::GameObject* HoleObject() const { return holeObj_.Get(); }

protected:
    void ApplyToStage(const SkinInfo& info) override;

private:
    void Slide(const engine::Handle<engine::GameObject>& object, glm::vec3 from, glm::vec3 to);

    engine::Handle<engine::GameObject> pinObj_, holeObj_;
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
