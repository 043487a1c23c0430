#pragma once
// The free-skin window of a full point gauge: the first reward skin is free (a plug skin, or a
// background skin when the remote "skin_of_preseent_box" is "Floor"), later ones cost a rewarded
// video and are background skins. The no-thanks button fades in after 3 s (not for the free
// skin); once a skin is given the close button shows, so the window can always be closed. With no
// locked skin of the group, the other group's is given; with none at all, nothing.
#include <array>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/skin_table.h"
#include "game/persistence/registered_parameters.h"
#include "game/screens/ugui_button.h"

class GetSkinWindow : public engine::Component {
public:
    static constexpr float kNoThanksDelay = 3.0f;
    static constexpr float kNoThanksFade = 0.5f;

    // Scene data.
    engine::Handle<QuillonUtilities::UGUIButton> rewardButton, noThanksButton, closeButton;
    engine::Color color{1.0f};
    engine::Handle<engine::Image> floorSkinImage, socketSkinImage;
    engine::Handle<engine::GameObject> suggestSkinGetMessage, skinUnlockMessage;
    std::array<engine::Handle<engine::GameObject>, 2> rewardButtonMessages;  // [0] free, [1] video
    engine::Handle<engine::GameObject> floorView, socketView;
    // The window's own object: shown while it is open.
    engine::Handle<engine::GameObject> window;

    void Show();
    void Close();
    bool IsOpen() const;
    // True while the first reward skin is free (remote "can_free_get_skin" and the stored flag).
    bool IsFirstGetSkin();
    // Each gives a random locked skin of its group (or of the other); the one given, or none.
    const SkinInfo* GetFloorSkin();
    const SkinInfo* GetSocketSkin();
    const SkinInfo* GivenSkin() const { return given; }

protected:
    void Start() override;

private:
    void OnPressReward();
    void WaitUntilLoaded();
    const SkinInfo* Give(bool floor, bool fallBack);
    void Finish();
    RegisterBoolParameter& FirstGetSkinFlag();

    std::unique_ptr<RegisterBoolParameter> isFirstGetSkin;
    engine::RoutineHandle interactableControlCoroutine;
    const SkinInfo* given = nullptr;
    bool bound = false;
};
