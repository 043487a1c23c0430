/*
 * Turns pattern text into a list of actions and plays a single action as a routine.
 * StringToActions picks the action from a piece's first character and reads the rest as a number
 * only for waits. Play copies the action into the routine, which either vibrates through
 * MyVibrationManager or waits.
 */
#include "game/feedback/vibration_action.h"

#include <charconv>

#include "engine/core/number_chars.h"
#include "game/feedback/my_vibration_manager.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // One plus sign goes, after the blanks: the argument " +0.5" becomes "0.5", while "++1" keeps
    // one plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

// The whole text as a number, else 0: the invariant form, as the pattern files are written.
template <class T>
T NumberOrZero(std::string_view text) {
    text = Trim(text);
    T value{};
    const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), value);
    // A number followed by anything else counts as unreadable, so "5x" gives 0 and not 5.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return T{};
    return value;
}

}  // namespace

std::vector<VibrationAction> VibrationAction::StringToActions(std::string_view text) {
    std::vector<VibrationAction> actions;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma the count is npos, which takes the rest of the text. "4,,t0.5" splits
        // into "4", an empty piece and "t0.5", giving two actions.
        const std::string_view piece = text.substr(0, comma);
        if (!piece.empty()) {
            VibrationAction action;
            const char first = piece.front();
            if (first >= '0' && first <= '9') {
                // The digits 8 and 9 give values that have no enumerator; they are kept in the
                // list as they are.
                action.vibrateType = static_cast<VibrationType>(first - '0');
            } else if (first == 't') {
                action.actionType = ActionType::WaitTime;
                action.waitTime = NumberOrZero<float>(piece.substr(1));
            } else if (first == 'f') {
                action.actionType = ActionType::WaitFrame;
                action.waitFrameCount = NumberOrZero<int>(piece.substr(1));
            }
            actions.push_back(action);
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return actions;
}

namespace {

// Takes the action by value: the routine may outlive the list it came from.
engine::Routine PlayAction(VibrationAction action) {
    switch (action.actionType) {
        case VibrationAction::ActionType::Vibrate:
            QuillonUtilities::MyVibrationManager::Instance().Vibrate(action.vibrateType);
            // Keeps pulses on separate frames: without this wait the two pulses of "0,2" would be
            // requested in the same frame.
            co_await engine::NextFrame();
            break;
        case VibrationAction::ActionType::WaitFrame: co_await engine::Frames{action.waitFrameCount}; break;
        case VibrationAction::ActionType::WaitTime: co_await engine::Seconds(action.waitTime); break;
    }
}

}  // namespace

engine::Routine VibrationAction::Play() const { return PlayAction(*this); }
