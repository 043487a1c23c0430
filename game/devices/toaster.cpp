/*
 * Supplies the run that OneShotDevice starts once: StartRun waits, then Baked reports the end
 * through Finish and plays the feedback.
 */
#include "game/devices/toaster.h"

#include "engine/core/game_object.h"
#include "game/devices/device_feedback.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::VellUtilities;

void Toaster::StartRun() {
    // The base class switches the animator off to hold the rest pose, so the toast animation needs
    // it on again.
    if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
    if (engine::BoxCollider* c = col.Get()) c->SetEnabled(false);
    StartRoutine(VellUtilities::Delay(kToastSeconds, [this] { Baked(); }));
}

void Toaster::Baked() {
    Finish();
    device_feedback::PlaySound("Toaster", 0.05f, 1.0f);
    device_feedback::Vibrate(VibrationType::ImpactMedium);
    device_feedback::Play(particle);
    device_feedback::PlayEffect(*this, "CompleteEff", GetTransform().Position() + glm::vec3(0, 1, 0));
}
