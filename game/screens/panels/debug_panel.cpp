/*
 * Moves values between the testers' controls and the running game. Activate fills the controls
 * from the game manager; Deactivate takes them back in the order pattern, level text, adverts,
 * then closes the panel and changes level. Controls and the stage generator may be absent, and
 * each such part is passed over. ParseLevel checks the typed level, so the rest works with a
 * number in range.
 */
#include "game/screens/panels/debug_panel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "game/flow/my_game_manager.h"
#include "game/persistence/stored_keys.h"

namespace {

flow::IStageGenerator* Generator(MyGameManager& manager) {
    StageFacade* stage = manager.Stage();
    return stage ? stage->Generator() : nullptr;
}

}  // namespace

std::optional<int> DebugPanel::ParseLevel(std::string_view text) {
    // Checked by character first, since from_chars alone would accept a leading minus.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int level = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    // "99999999999" passes the digit check but overflows int and comes back as an error; "0" fails
    // the lower bound.
    if (ec != std::errc() || end != text.data() + text.size() || level < 1 || level > stored_keys::kMaxLevel) return std::nullopt;
    return level;
}

void DebugPanel::Start() {
    engine::Handle<DebugPanel> self(this);
    if (auto* show = showButton.Get()) {
        show->AddListener([self] {
            if (DebugPanel* p = self.Get()) p->Activate();
        });
    }
    if (auto* hide = hideButton.Get()) {
        hide->AddListener([self] {
            if (DebugPanel* p = self.Get()) p->Deactivate();
        });
    }
}

void DebugPanel::Activate() {
    if (MyGameManager* manager = MyGameManager::Instance()) {
        if (auto* input = stageLevelInput.Get()) input->SetText(std::to_string(manager->CurrentLevel()));
        if (flow::IStageGenerator* generator = Generator(*manager); generator) {
            if (auto* drop = stagePatternDropDown.Get()) {
                std::vector<std::string> ids = generator->StagePatternIDs();
                const auto current = std::find(ids.begin(), ids.end(), generator->StagePatternID());
                // A pattern missing from the list selects the first entry.
                const int index = current == ids.end() ? 0 : static_cast<int>(current - ids.begin());
                drop->SetOptions(std::move(ids));
                drop->SetValue(index);
            }
        }
        // The box means no adverts, so it shows the opposite of IsAvailable; Deactivate inverts it
        // again when writing back.
        if (auto* box = noAds.Get()) box->SetIsOnWithoutNotify(!manager->Services().adPolicy->IsAvailable());
    }
    Panel::Activate();
}

void DebugPanel::Deactivate() {
    MyGameManager* manager = MyGameManager::Instance();
    if (!manager) {
        Panel::Deactivate();
        return;
    }
    if (flow::IStageGenerator* generator = Generator(*manager); generator) {
        // An empty list has no caption to apply, so the pattern stays.
        if (auto* drop = stagePatternDropDown.Get(); drop && !drop->Options().empty()) {
            generator->SetCurrentStagePatternID(drop->CaptionText());
            generator->ApplyStagePattern();
        }
    }
    int level = manager->CurrentLevel();
    if (auto* input = stageLevelInput.Get()) {
        if (const std::optional<int> entered = ParseLevel(input->GetText())) {
            level = *entered;
        } else {
            engine::Log::Warning("debug panel: the level \"" + engine::Excerpt(input->GetText()) + "\" is no whole number from 1 to " +
                                 std::to_string(stored_keys::kMaxLevel) + "; the level stays " + std::to_string(level));
        }
    }
    if (auto* box = noAds.Get()) manager->Services().adPolicy->SetIsAvailable(!box->IsOn());
    Panel::Deactivate();
    // Called even when the level is unchanged, and after the pattern is applied, so the pattern is
    // in place before the restart.
    manager->ChangeLevel(level);
}
