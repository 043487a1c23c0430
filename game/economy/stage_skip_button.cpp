/*
 * Slides a button between a hidden place and its designed one, and turns a press into a request to
 * the running session. Start records both places once, and Init and Show call it first so they
 * work in either order; each then stops a slide still under way before it moves the button.
 */
#include "game/economy/stage_skip_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/kit/easing.h"
#include "game/services/game_session.h"
#include "game/kit/vell_utilities.h"

void StageSkipButton::Start() {
    // A second pass would read the hidden place as the designed one and add a second press
    // listener.
    if (started) return;
    started = true;
    rect = GetGameObject().GetComponent<engine::RectTransform>();
    button = GetGameObject().GetComponent<QuillonUtilities::UGUIButton>();
    if (rect) {
        defaultPosition = rect->AnchoredPosition();
        startPosition = defaultPosition - glm::vec2(kHiddenOffset, 0);
        rect->SetAnchoredPosition(startPosition);
    }
    engine::Handle<StageSkipButton> self(this);
    if (auto* b = button.Get()) b->AddListener([self] {
        if (StageSkipButton* s = self.Get()) s->OnPress();
    });
}

void StageSkipButton::Init() {
    Start();
    StopRoutine(slide);
    if (auto* r = rect.Get()) r->SetAnchoredPosition(startPosition);
}

void StageSkipButton::Show() {
    Start();
    StopRoutine(slide);
    engine::Handle<engine::RectTransform> r = rect;
    const glm::vec2 from = startPosition, to = defaultPosition;
    slide = StartRoutine(QuillonUtilities::VellUtilities::FloatLerp(kSlideTime, [r, from, to](float t) {
                             if (r) r->SetAnchoredPosition(from + (to - from) * QuillonUtilities::Easing::OutBack(t));
                         }).Run());
}

bool StageSkipButton::IsShownPosition() const {
    const engine::RectTransform* r = rect.Get();
    // True from early in the slide, not just at its end: with the hidden x at -340, any x above
    // -339 counts.
    return r && r->AnchoredPosition().x > startPosition.x + 1.0f;
}

void StageSkipButton::OnPress() {
    StopRoutine(slide);
    if (auto* r = rect.Get()) r->SetAnchoredPosition(startPosition);
    if (flow::IGameSession* game = flow::IGameSession::Running()) game->StageSkipForVideo({});
}
