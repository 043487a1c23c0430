/*
 * Builds one card per challenge and brings the cards up to date each time the menu is opened. A
 * card's Init sets what stays fixed, its title and picture, and connects its button; Refresh sets
 * what depends on the player's level, the stored results and the kind of start advert. Pressing a
 * card hands its challenge to the manager and asks for a start, and the manager closes the menu
 * once the run begins.
 */
#include "game/modes/challenge_menu.h"

#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/sprite.h"
#include "game/flow/my_game_manager.h"
#include "game/modes/challenge_data.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/clock_text.h"
#include "game/screens/language_translater.h"

namespace {

using WordId = LanguageTranslater::WordId;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetLocalised(const engine::Handle<QuillonUtilities::AbstractUGUIText>& handle, const std::string& text) {
    QuillonUtilities::AbstractUGUIText* label = handle.Get();
    if (!label) return;
    // The font goes with the language, so it is set together with the text; without a translater
    // or a font the label keeps the one it has.
    if (LanguageTranslater* t = LanguageTranslater::Instance()) {
        if (auto font = t->GetFont()) label->SetFont(font);
    }
    label->SetText(text);
}

std::string Word(WordId id) {
    LanguageTranslater* t = LanguageTranslater::Instance();
    return t ? t->GetText(id) : std::string();
}

// Without a game manager the level counts as 1, which opens only challenges whose UnlockLevel is 0
// or less.
int CurrentLevel() { return MyGameManager::HasInstance() ? MyGameManager::Instance()->CurrentLevel() : 1; }

}  // namespace

void ChallengeMenuItem::Init(std::shared_ptr<ChallengeData> challenge, int index) {
    data = std::move(challenge);
    if (!data) return;
    data->Init();
    SetLocalised(title, Word(WordId::Challenge) + std::to_string(index + 1));
    // Without a picture the card takes the challenge's floor colour.
    static constexpr engine::Color kFloors[] = {{0.45f, 0.66f, 1.0f, 1}, {1.0f, 0.62f, 0.78f, 1}, {1.0f, 0.70f, 0.38f, 1},
                                                {0.72f, 0.55f, 1.0f, 1}, {0.50f, 0.86f, 0.52f, 1}, {0.45f, 0.32f, 0.62f, 1}};
    const int floor = static_cast<int>(data->FloorColor());
    // A floor value outside the table's six entries leaves the image's colour as it was.
    if (engine::Image* picture = thumbnail.Get(); picture && floor >= 0 && floor < 6) picture->SetColor(kFloors[floor]);
    if (engine::Image* picture = thumbnail.Get(); picture && !data->Definition().Thumbnail.empty()) {
        // A missing picture leaves the card's own colour (the loader logs the file).
        if (auto sprite = engine::Sprite::LoadPng(engine::Resources::ContentPath(data->Definition().Thumbnail))) {
            picture->SetSprite(sprite);
            // White replaces the floor colour set above, so that it does not tint the picture.
            picture->SetColor({1, 1, 1, 1});
        }
    }
    // A second Init may give the card another challenge but must not add a second listener, or one
    // press would start twice. The listener reads data when pressed, so it follows the change.
    if (!wired_) {
        wired_ = true;
        engine::Handle<ChallengeMenuItem> self(this);
        if (auto* b = button.Get()) b->AddListener([self] {
            ChallengeManager* manager = ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr;
            // The lock is tested again at the press against the level of that moment, since the
            // button's state dates from the last Refresh.
            if (!self || !manager || !self->data || !self->data->IsUnlocked(CurrentLevel())) return;
            manager->CurrentData = self->data;
            manager->StartChallengeMode();
        });
    }
}

void ChallengeMenuItem::Refresh() {
    if (!data) return;
    ChallengeManager* manager = ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr;
    const bool byVideo = !manager || manager->ShouldShowRewardVideo;
    SetShown(rewardAdMessage, byVideo);
    SetShown(interstitialAd, !byVideo);
    const bool locked = !data->IsUnlocked(CurrentLevel());
    SetShown(lockImage, locked);
    if (auto* b = button.Get()) b->SetInteractable(!locked);
    // Four stages to a displayed level.
    const std::string text = locked ? Word(WordId::Reach) + std::to_string(data->UnlockLevel() / 4 + 1) + Word(WordId::Level) : Word(WordId::Start);
    // A locked card with UnlockLevel 8 names level 8 / 4 + 1 = 3; the integer division gives 3 for
    // 9 to 11 as well.
    SetLocalised(buttonText, text);
    SetLocalised(buttonText2, text);
    SetShown(completeImage, data->IsCompleted());
    if (auto* t = clearTime.Get()) t->SetText(ClockText(data->ClearTime()));
}

// Call this once: it appends to items and adds a close listener, so another call would add a
// second set of cards to the row.
void ChallengeMenu::Create(const std::vector<std::shared_ptr<ChallengeData>>& challenges) {
    engine::RectTransform* content = contentParent.Get();
    if (!content || !original) return;
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        ChallengeMenuItem& item = original(content->GetGameObject());
        item.Init(challenges[i], static_cast<int>(i));
        item.GetGameObject().SetActive(true);
        items.emplace_back(&item);
    }
    const float count = static_cast<float>(challenges.size());
    // The last card has no gap after it: three cards take 340 * 3 - 40 = 980. The height is kept.
    content->SetSizeDelta({kItemStep * count - kItemGap, content->SizeDelta().y});
    if (auto* close = closeButton.Get()) {
        engine::Handle<ChallengeMenu> self(this);
        close->AddListener([self] {
            if (self) self->Close();
        });
    }
}

void ChallengeMenu::Open() {
    // Activate on its own shows the cards as they last were, so opening goes through here to pick
    // up new unlocks and times.
    for (const auto& item : items) {
        if (item) item->Refresh();
    }
    if (engine::ScrollView* view = scroll.Get()) view->SetHorizontalNormalizedPosition(0.0f);
    Activate();
}

void ChallengeMenu::Activate() {
    // The flag is kept in the overrides, so IsShown is right whether the menu is opened through
    // Open or activated directly.
    shown_ = true;
    Panel::Activate();
}

void ChallengeMenu::Deactivate() {
    shown_ = false;
    Panel::Deactivate();
}
