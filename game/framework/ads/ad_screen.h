#pragma once
// A full-screen advert drawn by our interface: a dark backdrop that takes every touch (so the game
// underneath gets none until it closes), a title, the advert's card, a visible countdown and a close
// button. Its own canvas is drawn over every other and survives scene loads.
//
//   <root>/Background/SafeAreaBounds/Title
//   <root>/Background/SafeAreaBounds/Card          a press is a click on the advert
//   <root>/Background/SafeAreaBounds/Countdown
//   <root>/Background/SafeAreaBounds/CloseButton   the runner's {"press": "<root>/Background/SafeAreaBounds/CloseButton"}
//
// An interstitial's close button comes when its countdown ends; a rewarded advert's is there at
// once (it skips), and the reward is earned only when the countdown has ended. Countdowns run on
// real (unscaled) time, as a phone's advert plays whatever the game's time scale.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace VedazEvarav::Ads {

class AdScreen : public engine::Component {
public:
    // What the screen does by itself once open (a scripted viewer); a player presses.
    enum class AutoClose { Never, WhenFinished, AtOnce };

    struct Showing {
        std::string title;
        std::string advertiser;  // the card's text
        bool rewarded = false;
        float length = 0.0f;     // seconds of real time
        AutoClose autoClose = AutoClose::Never;
        std::function<void(bool watchedToEnd)> onClosed;
        std::function<void()> onClicked;
    };

    static constexpr int kSortOrder = 32000;

    // Builds the screen, hidden, under a new root object named `rootName`.
    static AdScreen& Create(engine::Scene& scene, const std::string& rootName);

    void Open(Showing showing);
    // Closes without telling anyone (the owner closes it itself).
    void Hide();
    bool IsOpen() const { return open_; }
    float Remaining() const { return remaining_; }
    // As a press of the close button would.
    void PressClose();
    engine::GameObject& Background() const { return *background_.Get(); }

protected:
    void Update() override;

private:
    void Refresh();
    void Finish();

    engine::Handle<engine::GameObject> background_;
    engine::Handle<engine::Text> title_, card_, countdown_, closeLabel_;
    engine::Handle<engine::Button> close_;
    Showing showing_;
    bool open_ = false;
    float remaining_ = 0.0f;
    int framesOpen_ = 0;
};

}  // namespace VedazEvarav::Ads
