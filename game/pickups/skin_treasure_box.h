#pragma once
// A treasure box that holds a phone skin: plugged in, it shakes for half a second, then opens and
// reveals a locked phone skin rising out of it, which the game offers the player after the stage;
// it is done once the skin has risen. With every phone skin owned it pays coins as a plain box.
// It opens once: a plug-in while it shakes or after it opened is ignored. It listens to the
// phone-skin window's opening (to hide the skin) only while it exists.
#include <memory>

#include "engine/anim/particle_system.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/kit/game_event.h"
#include "game/pickups/treasure_box.h"

struct SkinInfo;

class SkinTreasureBox : public TreasureBox {
public:
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kOpenAfter = 0.55f;
    static constexpr float kRevealHeight = 5.4f;

    // Scene data.
    engine::Handle<engine::ParticleSystem> particle;  // around the revealed skin

    std::string_view Kind() const override { return "SkinTreasureBox"; }
    // The skin it revealed (none before, and when it paid coins instead).
    const std::shared_ptr<const SkinInfo>& RevealedSkin() const { return skin_; }
    engine::GameObject* SkinModel() const { return skinGameObject.Get(); }

    void OnConnected() override;

protected:
    void PresentItem() override;

private:
    static engine::Routine OpenAfterShake(SkinTreasureBox& box);
    static engine::Routine PlayParticleSoon(SkinTreasureBox& box);
    static engine::Routine Reveal(SkinTreasureBox& box);
    void HideSkin();

    // The phone-skin window's opening, heard for as long as this box lives.
    QuillonUtilities::ScopedListener stageClearEvent;
    engine::Handle<engine::GameObject> skinGameObject;
    std::shared_ptr<const SkinInfo> skin_;
    bool opening_ = false;  // shaking, or opened: later plug-ins are ignored
};
