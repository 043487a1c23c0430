#pragma once
// The stage-clear point gauge: 0 to 100 stored points toward a reward. AddPoint stores at once and
// animates; a fill to 100 celebrates, flies the gauge away, stores 0 and raises OnFullPointEvent.
// The label is made from the integer points, so it never shows one less than the gauge holds.
#include <memory>

#include "engine/core/handle.h"
#include "game/kit/game_event.h"
#include "game/persistence/registered_parameters.h"
#include "game/screens/ugui_image.h"
#include "game/screens/ugui_text.h"

class StageClearPointGauge : public engine::Component {
public:
    static constexpr int kMaxPoint = 100;
    static constexpr float kPopTime = 0.7f;
    static constexpr float kFillTime = 0.7f;
    static constexpr float kFlyAwayHeight = 2100.0f;

    // Scene data.
    engine::Handle<QuillonUtilities::UGUIImage> gaugeImage;      // the fill bar
    engine::Handle<QuillonUtilities::UGUIImage> gaugeImageFull;  // the frame that pops and flies
    engine::Handle<QuillonUtilities::AbstractUGUIText> text;
    std::function<void()> particle;  // the celebration when full

    QuillonUtilities::GameEvent<> OnFullPointEvent;

    int CurrentPoint();
    void Refresh();
    engine::RoutineHandle AddPoint(int value);
    void HideText();
    // The label for a number of points.
    static std::string Label(int points) { return std::to_string(points) + "%"; }

protected:
    void Start() override;

private:
    engine::Routine AddAnimation(int start, int end);
    RegisterIntParameter& Stored();
    void SetFill(float amount);

    std::unique_ptr<RegisterIntParameter> stageClearPoint;
};
