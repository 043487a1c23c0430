/*
 * Shows a praise word on a scene label and plays a routine that pops it in, squeezes it and fades
 * it out. Init sets the canShow flag and a successful ShowWord clears it, so another word needs
 * another Init. The scene-slot class passes both calls to the singleton displayer and does nothing
 * while there is none.
 */
#include "game/screens/panels/positive_word_displayer.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/random_util.h"
#include "game/kit/vell_utilities.h"

void PositiveWordDisplayer::ShowWord() {
    if (!canShow || words.empty()) return;
    MyGameManager* manager = MyGameManager::Instance();
    engine::RandomSource& random = GetScene().Random();
    if (manager && manager->CurrentLevel() >= 4) {
        // These returns leave canShow set, so a call that loses the draw does not use up the word.
        if (random.Range(0, 100) < 80 || manager->IsBossLevel()) return;
    }
    QuillonUtilities::AbstractUGUIText* label = text.Get();
    if (!label) return;
    canShow = false;
    // An earlier word may still be animating on this label, and two routines would fight over its
    // scale and alpha.
    StopAllRoutines();
    label->SetText(words[static_cast<std::size_t>(random.Range(0, static_cast<int>(words.size())))]);
    static constexpr std::array<int, 3> kTiltWeights{5, 20, 20};
    static constexpr std::array<float, 3> kTilts{0.0f, 15.0f, -15.0f};
    // The weights add up to 45, so the word is upright 5 times in 45 and leans to either side 20
    // times in 45. A negative index falls back to upright.
    const int tilt = QuillonUtilities::RandomUtil::GetRandomIndexWithWeight(random, kTiltWeights);
    engine::RectTransform& rect = label->GetRectTransform();
    rect.SetRotationZ(kTilts[static_cast<std::size_t>(tilt < 0 ? 0 : tilt)]);
    rect.SetAnchoredPosition({0, kStartY});
    StartRoutine(Animate());
}

engine::Routine PositiveWordDisplayer::Animate() {
    engine::Handle<QuillonUtilities::AbstractUGUIText> label = text;
    if (!label) co_return;
    label->GetGameObject().SetActive(true);
    label->GetRectTransform().SetScale({0, 0});
    label->SetAlpha(1.0f);
    engine::Routine grow = QuillonUtilities::VellUtilities::FloatLerp(0.2f, [label](float t) {
                               // The handle is tested again on later steps because the label can
                               // be destroyed while the routine waits.
                               if (!label) return;
                               label->GetRectTransform().SetScale(glm::vec2(t * t));
                               // The word rises from 350 to 450; halfway it is at 400 with a scale
                               // of 0.25.
                               label->GetRectTransform().SetAnchoredPosition({0, kStartY + 100.0f * t});
                           }).Run();
    co_await std::move(grow);
    engine::Routine squash = QuillonUtilities::VellUtilities::FloatLerp(0.3f, [label](float t) {
                                 // A triangle wave: y goes 0, 1, 0, so the width shrinks from 1 to
                                 // 0.4 at half time and returns. At t = 0.25 the width is 0.7.
                                 const float y = t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t;
                                 if (label) label->GetRectTransform().SetScale({1.0f - 0.6f * y, 1.0f});
                             }).Run();
    co_await std::move(squash);
    co_await engine::Seconds(0.2);
    engine::Routine fade = QuillonUtilities::VellUtilities::FloatLerp(0.3f, [label](float t) {
                               if (label) label->SetAlpha(1.0f - t);
                           }).Run();
    co_await std::move(fade);
    if (label) label->GetGameObject().SetActive(false);
}

void PositiveWordDisplayForScene::Init() {
    if (PositiveWordDisplayer* d = PositiveWordDisplayer::Instance()) d->Init();
}

void PositiveWordDisplayForScene::ShowWord() {
    if (PositiveWordDisplayer* d = PositiveWordDisplayer::Instance()) d->ShowWord();
}
