/*
 * Plays the blend of a one-shot device. StartRun starts the sound, shake and particles and moves
 * the animation by hand; Blended then finishes the device and, after a short delay, gives the
 * sound borrowed in Awake back and plays the completion effect.
 */
#include "game/devices/blender.h"

#include <algorithm>

#include "engine/anim/shake.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/devices/device_feedback.h"
#include "game/feedback/audio_manager.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::VellUtilities;

void Blender::Awake() {
    OneShotDevice::Awake();
    if (auto* audio = QuillonUtilities::AudioManager::Instance()) sound_ = audio->GetSoundEffect("Mixer", 0.3f, 1.0f, *this);
}

void Blender::Init() {
    OneShotDevice::Init();
    // A run begun before Init keeps its progress instead of jumping back to the rest pose.
    if (!Started()) currentAnimTime_ = kRestPose;
}

void Blender::StartRun() {
    engine::Animator* a = anim.Get();
    if (a) {
        a->SetEnabled(true);
        // At speed 0 the animator does not advance by itself; the step below sets the pose.
        a->SetSpeed(0.0f);
    }
    if (auto* s = sound_.Get()) s->Play();
    device_feedback::Vibrate(VibrationType::ImpactLight);
    engine::ShakeOptions shake;
    // Equal to maxAnimTime plus kSoundReturnDelay (0.75 + 0.3).
    shake.duration = 1.05f;
    shake.strength = glm::vec3(0.3f);
    shake.vibrato = 100;
    shake.randomness = 90.0f;
    tweener_ = StartRoutine(engine::ShakePosition(GetTransform(), shake, GetScene().Random()));
    device_feedback::Play(particle);
    auto step = [this](float) {
        // Adds frame time to the rest pose and ignores the lerp's own value. At 0.45 s the pose is
        // 0.45 / 0.75 = 0.6; the clamp holds it at 1 when the last frame overshoots.
        currentAnimTime_ += Time().deltaTime;
        if (engine::Animator* held = anim.Get()) held->SetNormalizedTime(std::clamp(currentAnimTime_ / maxAnimTime, 0.0f, 1.0f));
    };
    StartRoutine(VellUtilities::FloatLerp(maxAnimTime, step).OnCompleted([this] { Blended(); }).Run());
}

void Blender::Blended() {
    Finish();
    device_feedback::Stop(particle);
    StartRoutine(VellUtilities::Delay(kSoundReturnDelay, [this] {
        ReturnSound();
        device_feedback::PlayEffect(*this, "CompleteEff", GetTransform().Position() + glm::vec3(0, 3, 0));
        device_feedback::Vibrate(VibrationType::NotificationSuccess);
    }));
}

void Blender::ReturnSound() {
    QuillonUtilities::SoundEffect* s = sound_.Get();
    sound_.Reset();  // handed back once only
    if (!s) return;
    if (auto* audio = QuillonUtilities::AudioManager::Instance()) audio->ReturnSoundEffect(s);
}
