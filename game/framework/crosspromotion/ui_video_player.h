#pragma once
// The interface's video view: a raw image that shows the texture of the engine's video player.
// Play(clip, onPlayStart) prepares the clip, checks every 0.1 s of real time until it is prepared,
// shows its picture, starts it and calls onPlayStart. A clip that is not prepared within
// `prepareTimeout` seconds (a missing or broken file never is) is given up: the view raises
// OnPrepareFailed and shows nothing.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/video_player.h"
#include "game/kit/game_event.h"

namespace engine {
class Image;
}

namespace VedazEvarav::CrossPromotion {

class UIVideoPlayer final : public engine::Component {
public:
    static constexpr float kPollInterval = 0.1f;

    engine::Handle<engine::Image> rawImage;
    engine::Handle<engine::ClipPlayer> videoPlayer;
    float prepareTimeout = 5.0f;
    QuillonUtilities::GameEvent<> OnPrepareFailed;

    // Stops any playback, sets the clip and plays it.
    void Play(engine::VideoClip clip, std::function<void()> onPlayStart);
    // Plays the current clip again.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void Awake() override;

private:
    engine::Routine Playback(std::function<void()> onPlayStart);

    std::function<void()> onPlayStart_;
    engine::RoutineHandle playback_;
};

}  // namespace VedazEvarav::CrossPromotion
