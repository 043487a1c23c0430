/*
 * Flies a bit of dust into the vacuum that claims it, then switches its object off. Sucked records
 * the claimer and starts FlyIn, which looks the claimer up again on each step and so follows a
 * moving vacuum.
 */
#include "game/hazards/dust.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/hazards/dust_cleaner.h"
#include "game/kit/vell_utilities.h"

void Dust::Start() { GetGameObject().SetLayer(std::string_view("Dust")); }

void Dust::Sucked(DustCleaner& target) {
    if (IsSucked()) return;
    sucker_ = &target;
    // Without its colliders the dust drops out of the cleaner's overlap query.
    for (engine::Collider* c : GetGameObject().GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
    StartRoutine(FlyIn(*this));
}

engine::Routine Dust::FlyIn(Dust& dust) {
    engine::Transform& t = dust.GetTransform();
    const glm::vec3 start = t.Position();
    const glm::vec3 startScale = t.LocalScale();
    auto step = [&dust, start, startScale](float p) {
        DustCleaner* sucker = dust.sucker_.Get();
        if (!sucker) return;
        p = std::min(p, 1.0f);
        // Shrinking runs ahead of the movement: at p = 0.5 the dust has covered 0.125 of the way
        // and lost 0.25 of its size.
        const float move = std::clamp(p * p * p, 0.0f, 1.0f);
        const float shrink = std::clamp(p * p, 0.0f, 1.0f);
        dust.GetTransform().SetPosition(start + (sucker->GetTransform().Position() - start) * move);
        dust.GetTransform().SetLocalScale(startScale * (1.0f - shrink));
    };
    engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(kSuckSeconds, step).Run();
    co_await std::move(lerp);
    if (DustCleaner* sucker = dust.sucker_.Get()) sucker->OnSucked();
    // Keeps IsSucked true even after the vacuum itself is destroyed.
    dust.gone_ = true;
    dust.GetGameObject().SetActive(false);
}
