/*
 * Plays a clip on an image by means of a routine that prepares it, waits, shows the picture and
 * starts it. Both Play overloads and Stop share one routine handle, and each Play stops the old
 * routine first, so at most one playback drives the view.
 */
#include "game/framework/crosspromotion/ui_video_player.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace VedazEvarav::CrossPromotion {

void UIVideoPlayer::Awake() {
    if (engine::Image* image = rawImage.Get()) image->SetColor({1, 1, 1, 1});
}

void UIVideoPlayer::Play(engine::VideoClip clip, std::function<void()> onPlayStart) {
    Stop();
    if (engine::ClipPlayer* player = videoPlayer.Get()) player->SetClip(std::move(clip));
    // Kept so that Play without arguments can call it again on a replay.
    onPlayStart_ = std::move(onPlayStart);
    playback_ = StartRoutine(Playback(onPlayStart_));
}

void UIVideoPlayer::Play() {
    Stop();
    playback_ = StartRoutine(Playback(onPlayStart_));
}

// Ends a pending wait without raising OnPrepareFailed. The image is left as it is, with any
// picture it already shows.
void UIVideoPlayer::Stop() {
    StopRoutine(playback_);
    playback_ = {};
    if (engine::ClipPlayer* player = videoPlayer.Get()) player->Stop();
}

bool UIVideoPlayer::IsPlaying() const {
    const engine::ClipPlayer* player = videoPlayer.Get();
    return player && player->IsPlaying();
}

// The callback is taken by value, so the routine holds its own copy while it is suspended.
engine::Routine UIVideoPlayer::Playback(std::function<void()> onPlayStart) {
    engine::ClipPlayer* clipPlayer = videoPlayer.Get();
    if (!clipPlayer) co_return;
    engine::VideoPlayer& player = *clipPlayer;
    player.Prepare();
    double waited = 0.0;
    while (!player.IsPrepared()) {
        // A clip that can never be prepared would otherwise be polled for as long as the view lives.
        if (waited >= prepareTimeout) {
            std::ostringstream line;
            line << "clip " << player.Clip().name << " was not prepared within " << prepareTimeout << " s";
            engine::Log::Warning(line.str());
            if (engine::Image* image = rawImage.Get()) {
                image->SetSprite(nullptr);
                image->SetEnabled(false);
            }
            // Raised after the image is cleared, because a listener may call Stop on this view
            // from here, as the promotion card does through Hide.
            OnPrepareFailed.Raise();
            co_return;
        }
        co_await engine::RealSeconds(kPollInterval);
        // Counts the intervals asked for, not measured time: a timeout of 5 s is 50 waits of 0.1
        // s, and a timeout of 0 gives up at the first check.
        waited += kPollInterval;
    }
    if (engine::Image* image = rawImage.Get()) {
        // The texture is taken only once the clip is prepared, and the image is enabled after it
        // has its sprite.
        image->SetSprite(engine::Sprite::FromTexture(player.Texture(), player.Clip().name));
        image->SetEnabled(true);
    }
    player.Play();
    if (onPlayStart) onPlayStart();
    while (player.IsPlaying()) co_await engine::Frames{1};
}

}  // namespace VedazEvarav::CrossPromotion
