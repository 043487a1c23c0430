#pragma once
// The consent dialog: a dimmed backdrop that takes every touch, the consent panel with its two
// buttons, and a spinner shown while the consent is settled. Its own canvas is drawn over the game
// (under adverts) and survives scene loads.
//
//   ConsentDialog/Background                        the backdrop (an opacity group)
//   ConsentDialog/Dialog                            the panel (an opacity group)
//   ConsentDialog/Dialog/PrivacyPolicy Button       opens the privacy page; the dialog stays
//   ConsentDialog/Dialog/Accept Button              the runner's {"press": "ConsentDialog/Dialog/Accept Button"}
//   ConsentDialog/Indicator                         the spinner
//
// Fades take a duration in seconds of game time (0: at once).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace QuillonUtilities {
class UGUIButton;
}

namespace VedazEvarav::Consent {

class ConsentDialog : public engine::Component {
public:
    static constexpr const char* kRootName = "ConsentDialog";
    static constexpr int kSortOrder = 31000;  // over every screen, under adverts
    static constexpr float kSpinStep = 30.0f;  // degrees every kSpinInterval
    static constexpr float kSpinInterval = 0.1f;

    // The template: builds the dialog under a new root object, backdrop, panel and spinner hidden.
    static ConsentDialog& Create(engine::Scene& scene);

    void ShowBackgrond(float duration);
    void HideBackground(float duration, bool destroys);
    void ShowDialog(float duration);
    void HideDialog(float duration);
    void ShowIndicator();
    void HideIndicator();

    std::function<void()> onPrivacyPolicy, onAccept;

    bool IsBackgroundShown() const;
    bool IsDialogShown() const;
    bool IsIndicatorShown() const;
    float IndicatorAngle() const;


private:
    void SetButtonsInteractable(bool on);
    engine::Handle<engine::CanvasGroup> background_, dialog_;
    engine::Handle<engine::GameObject> indicator_;
    engine::Handle<QuillonUtilities::UGUIButton> privacyButton_, acceptButton_;
    engine::RoutineHandle spin_, backgroundFade_, dialogFade_;
};

}  // namespace VedazEvarav::Consent
