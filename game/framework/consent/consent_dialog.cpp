/*
 * Builds the consent dialog in code and runs its fades and spinner as routines on the dialog
 * component. Create makes the objects first, then adds the component and gives it handles to them,
 * so the show and hide methods do nothing for a part that is gone. Backdrop, panel and spinner
 * each have their own routine handle, and starting a new animation first stops the one before it.
 * ShowDialog and HideDialog also switch the buttons and the backdrop's hold on touches.
 */
#include "game/framework/consent/consent_dialog.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/kit/routine_extensions.h"
#include "game/screens/dialog_texts.h"
#include "game/screens/dialog_parts.h"

namespace VedazEvarav::Consent {
namespace {

using namespace ui_style;
using dialog_parts::Label;
constexpr glm::vec2 kCenter{0.5f, 0.5f};

// Alpha from `from` to `to` over `duration`, linear in elapsed time; `done` at the end.
engine::RoutineHandle Fade(engine::Component& host, engine::CanvasGroup& group, float from, float to, float duration, std::function<void()> done) {
    engine::Handle<engine::CanvasGroup> g(&group);
    // Set at once, so a fade that replaces an unfinished one jumps to its own starting value
    // instead of going on from the current alpha.
    group.SetAlpha(from);
    return RoutineExtensions::DoOnEveryUpdate(
        host, duration,
        [g, from, to, duration](float elapsed) {
            // The clamp stops a late frame from overshooting: from 0 to 1 over 0.4 s, 0.1 s gives
            // 0.25 and 0.5 s gives 1. The order of the arguments matters for a duration of 0,
            // where the quotient is infinite or NaN: with 1.0f first, std::min returns 1.0f in
            // both cases.
            if (g) g->SetAlpha(from + (to - from) * std::min(1.0f, elapsed / duration));
        },
        [g, to, done = std::move(done)] {
            // Sets the exact end value, since the last update may fall short of it, and does so
            // before `done` can hide or destroy the object.
            if (g) g->SetAlpha(to);
            if (done) done();
        });
}

}  // namespace

ConsentDialog& ConsentDialog::Create(engine::Scene& scene) {
    UiBuilder b(scene);
    engine::GameObject& root = scene.CreateObject(kRootName);
    engine::SceneLoader::Of(scene).DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortOrder(kSortOrder);

    engine::GameObject& background = b.Fill("Background", root);
    auto& shade = background.AddComponent<engine::Image>();
    shade.SetColor({0.03f, 0.02f, 0.08f, 0.78f});
    shade.SetRaycastTarget(true);
    // Serves two purposes: its alpha carries the backdrop's fade, and its raycast switch lets
    // ShowDialog and HideDialog take or release touches.
    background.AddComponent<engine::CanvasGroup>();

    engine::GameObject& dialog = b.Element("Dialog", root, kCenter, {0, 0}, {940, 1120});
    b.Panel(dialog, kPanel).SetRaycastTarget(true);
    dialog.AddComponent<engine::CanvasGroup>();
    engine::GameObject& title = b.Element("Title", dialog, {0.5f, 1.0f}, {0, -120}, {840, 120});
    Label(b, title, dialog_texts::Get("ConsentTitle"), 72, kYellow);
    engine::GameObject& body = b.Element("Body", dialog, kCenter, {0, 90}, {800, 560});
    QuillonUtilities::UGUIText& bodyText = Label(b, body, dialog_texts::Get("ConsentBody"), 46, kPaper, engine::TextAnchor::UpperLeft, false);
    bodyText.GetEngineText().SetWrap(true);
    ButtonParts privacy = dialog_parts::Button(b, "PrivacyPolicy Button", dialog, {0.5f, 0.0f}, {0, 330}, {640, 120}, kBlue,
                                               dialog_texts::Get("ConsentPrivacy"), 44);
    ButtonParts accept = dialog_parts::Button(b, "Accept Button", dialog, {0.5f, 0.0f}, {0, 150}, {640, 150}, kGreen, dialog_texts::Get("ConsentAccept"), 60);

    // The spinner: a ring of dots fading round, turned a step at a time.
    engine::GameObject& indicator = b.Element("Indicator", root, kCenter, {0, 0}, {220, 220});
    constexpr int kDots = 12;
    for (int i = 0; i < kDots; ++i) {
        // Twelve dots stand 30 degrees apart. Sine for x and cosine for y put dot 0 at the top and
        // run clockwise, so dot 3 lies at (86, 0).
        const float angle = static_cast<float>(i) * 6.2831853f / kDots;
        engine::GameObject& dot = b.Element("Dot", indicator, kCenter, {std::sin(angle) * 86.0f, std::cos(angle) * 86.0f}, {34, 34});
        // Dividing by kDots - 1 makes the last dot fully opaque: alpha runs from 0.15 at dot 0 to
        // 1.0 at dot 11.
        b.Picture(dot, Sprites::Get().disc, {1, 1, 1, 0.15f + 0.85f * static_cast<float>(i) / (kDots - 1)});
    }

    auto& self = root.AddComponent<ConsentDialog>();
    self.background_ = background.GetComponent<engine::CanvasGroup>();
    self.dialog_ = dialog.GetComponent<engine::CanvasGroup>();
    self.indicator_ = &indicator;
    self.privacyButton_ = privacy.button;
    self.acceptButton_ = accept.button;
    engine::Handle<ConsentDialog> handle(&self);
    // The callback is looked up at the press, so onPrivacyPolicy and onAccept can be assigned
    // after Create returns; until then a press does nothing.
    privacy.button->AddListener([handle] {
        if (handle && handle->onPrivacyPolicy) handle->onPrivacyPolicy();
    });
    accept.button->AddListener([handle] {
        if (handle && handle->onAccept) handle->onAccept();
    });
    // Wake-up ran before the parts were known: hide them now.
    self.HideDialog(0);
    self.HideIndicator();
    // Switched off directly, with no fade, so the backdrop is inactive as soon as Create returns.
    background.SetActive(false);
    return self;
}

void ConsentDialog::SetButtonsInteractable(bool on) {
    if (auto* b = privacyButton_.Get()) b->SetInteractable(on);
    if (auto* b = acceptButton_.Get()) b->SetInteractable(on);
}

void ConsentDialog::ShowBackgrond(float duration) {
    engine::CanvasGroup* group = background_.Get();
    if (!group) return;
    // A hide still under way would otherwise go on lowering the alpha and switch the backdrop off
    // at its end.
    StopRoutine(backgroundFade_);
    group->GetGameObject().SetActive(true);
    backgroundFade_ = Fade(*this, *group, 0.0f, 1.0f, duration, {});
}

void ConsentDialog::HideBackground(float duration, bool destroys) {
    engine::CanvasGroup* group = background_.Get();
    if (!group) return;
    StopRoutine(backgroundFade_);
    engine::Handle<ConsentDialog> self(this);
    engine::Handle<engine::CanvasGroup> g(group);
    backgroundFade_ = Fade(*this, *group, 1.0f, 0.0f, duration, [self, g, destroys] {
        if (g) g->GetGameObject().SetActive(false);
        // Acts on the root object, not just the backdrop, so the reference returned by Create must
        // not be used after the fade. If the backdrop is already gone, the early return above
        // means nothing is destroyed.
        if (destroys && self) self->GetScene().Destroy(self->GetGameObject());
    });
}

void ConsentDialog::ShowDialog(float duration) {
    engine::CanvasGroup* group = dialog_.Get();
    if (!group) return;
    StopRoutine(dialogFade_);
    group->GetGameObject().SetActive(true);
    // The buttons stay off until the fade-in ends, so a tap on a half-visible panel is not taken
    // as an answer.
    SetButtonsInteractable(false);
    // The backdrop takes every touch while the panel asks; under the spinner alone the game's own
    // start-up screen goes on taking them.
    if (engine::CanvasGroup* back = background_.Get()) back->SetBlocksRaycasts(true);
    engine::Handle<ConsentDialog> self(this);
    dialogFade_ = Fade(*this, *group, 0.0f, 1.0f, duration, [self] {
        if (self) self->SetButtonsInteractable(true);
    });
}

void ConsentDialog::HideDialog(float duration) {
    engine::CanvasGroup* group = dialog_.Get();
    if (!group) return;
    StopRoutine(dialogFade_);
    SetButtonsInteractable(false);
    // Touches are released as the fade-out starts, not when it ends.
    if (engine::CanvasGroup* back = background_.Get()) back->SetBlocksRaycasts(false);
    engine::Handle<engine::CanvasGroup> g(group);
    dialogFade_ = Fade(*this, *group, 1.0f, 0.0f, duration, [g] {
        if (g) g->GetGameObject().SetActive(false);
    });
}

void ConsentDialog::ShowIndicator() {
    engine::GameObject* indicator = indicator_.Get();
    if (!indicator) return;
    // Without this a second call would leave two routines turning the ring, at double speed.
    StopRoutine(spin_);
    indicator->SetActive(true);
    engine::Handle<engine::GameObject> spinner(indicator);
    spin_ = RoutineExtensions::DoRepeatedly(*this, kSpinInterval, [spinner](int) {
        if (!spinner) return;
        auto* rect = spinner->GetComponent<engine::RectTransform>();
        // One step equals the spacing of the dots, so the brightness seems to move on by one dot,
        // with a full turn in 1.2 s. fmod keeps the angle from growing: after -330 comes 0, not
        // -360.
        rect->SetRotationZ(std::fmod(rect->RotationZ() - kSpinStep, 360.0f));
    });
}

void ConsentDialog::HideIndicator() {
    // The angle is not reset, so the next ShowIndicator goes on from where the ring stopped.
    StopRoutine(spin_);
    if (engine::GameObject* indicator = indicator_.Get()) indicator->SetActive(false);
}

bool ConsentDialog::IsBackgroundShown() const {
    const engine::CanvasGroup* g = background_.Get();
    return g && g->GetGameObject().ActiveSelf();
}

// Reports the active state, not the alpha: true from the start of ShowDialog until the fade of
// HideDialog has finished.
bool ConsentDialog::IsDialogShown() const {
    const engine::CanvasGroup* g = dialog_.Get();
    return g && g->GetGameObject().ActiveSelf();
}

bool ConsentDialog::IsIndicatorShown() const {
    const engine::GameObject* o = indicator_.Get();
    return o && o->ActiveSelf();
}

// Also 0 when the spinner is gone, so the value alone cannot tell that from a ring not yet turned.
float ConsentDialog::IndicatorAngle() const {
    const engine::GameObject* o = indicator_.Get();
    return o ? o->GetComponent<engine::RectTransform>()->RotationZ() : 0.0f;
}

}  // namespace VedazEvarav::Consent
