#pragma once
// The five-star rating dialog. A press on a star lights it and those before it; sliding the finger
// over the stars follows it; the release rates the lit count. Presses in the first half second
// after it shows are ignored, so a tap meant for the screen underneath rates nothing. "Later"
// postpones. Its own canvas is drawn over the game's screens.
//
//   RateDialog/Background                       the dimmed backdrop
//   RateDialog/Background/Dialog/Title
//   RateDialog/Background/Dialog/Stars/Star0 ... Star4
//   RateDialog/Background/Dialog/Later Button   postpones
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/pointer_events.h"
#include "game/kit/game_event.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

namespace QuillonUtilities {
class AbstractUGUIText;
class UGUIButton;
}

namespace VedazEvarav::Store {

class RateStar : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler {
public:
    int index = 0;
    engine::Handle<engine::Image> image;
    QuillonUtilities::GameEvent<int> onPointerDown, onPointerEnter, onPointerExit, onPointerUp;

    void OnPointerDown(const engine::PointerEventData&) override { onPointerDown.Raise(index); }
    void OnPointerUp(const engine::PointerEventData&) override { onPointerUp.Raise(index); }
    void OnPointerEnter(const engine::PointerEventData&) override { onPointerEnter.Raise(index); }
    void OnPointerExit(const engine::PointerEventData&) override { onPointerExit.Raise(index); }

    void SetOn(bool on, bool animate);
    bool IsOn() const { return isOn_; }

private:
    bool isOn_ = false;
    engine::RoutineHandle pulse_;
};

class RateDialog : public engine::Component {
public:
    static constexpr const char* kRootName = "RateDialog";
    static constexpr int kSortOrder = 30000;
    static constexpr int MinRateScore = 0, MaxRateScore = 5;

    float waitTapDuration = 0.5f;

    // The template: the dialog built hidden under a new root object.
    static RateDialog& Create(engine::Scene& scene);

    void Show(const std::string& title);
    void Hide();
    void PostponeToRate();

    // The star handlers.
    void OnStarDown(int index);
    void OnStarEnter(int index);
    void OnStarUp(int index);

    int RateScore() const { return rateScore_; }
    bool IsAvailable() const { return isAvailable_; }
    void SetScore(int score, bool animate);
    RateStar* Star(int index) const { return index >= 0 && index < MaxRateScore ? stars_[index].Get() : nullptr; }

private:
    engine::Handle<QuillonUtilities::AbstractUGUIText> title_;
    engine::Handle<QuillonUtilities::UGUIButton> later_;
    std::array<engine::Handle<RateStar>, MaxRateScore> stars_;
    bool isAvailable_ = false;
    bool isSelecting_ = false;
    int rateScore_ = 0;
    engine::RoutineHandle unlock_;
};

}  // namespace VedazEvarav::Store
