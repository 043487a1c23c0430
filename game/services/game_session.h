#pragma once
// The running game as the things on a stage, the stage generator and the buttons see it: they end
// a stage, ask for a skip, read the level and how the next stage comes in, reach the adverts, without
// knowing the game manager that sits above them. The game manager registers itself while it is the
// scene's one.
#include <functional>
#include <memory>

#include "game/kit/game_event.h"

namespace engine {
class Component;
}

class CameraSettings;
struct SkinInfo;

namespace flow {

class IAdPolicy;
class IChallengeMode;
class IStageClearScreen;

class IGameSession {
public:
    virtual ~IGameSession() = default;

    // The registered game manager; none while there is none (none is made on the way).
    static IGameSession* Running();

    // A hazard or device ended the stage; the running game notices at its next check.
    virtual void OnGameOver() = 0;
    // Asks for the skip-for-video advert and skips the stage once it was watched; `onFailure` when it
    // was not.
    virtual void StageSkipForVideo(std::function<void()> onFailure) = 0;
    virtual IAdPolicy* AdPolicy() const = 0;
    virtual IChallengeMode* ChallengeMode() const = 0;
    // The stage-clear screen of the scene's interface manager; none while there is none.
    virtual IStageClearScreen* StageClearScreen() const = 0;

    virtual int CurrentLevel() const = 0;
    virtual bool IsBossLevel() const = 0;
    virtual bool UsesLevelSystem() const = 0;
    // Whether the next stage comes in by the camera pan (after a clear, when the remote values allow).
    virtual bool PansToTheNextStage() const = 0;
    // Whether the stage-clear advert was shown before the pan (else the pan's end shows it).
    virtual bool ShowsAdsBeforeCameraPan() const = 0;
    virtual CameraSettings* CameraController() const = 0;
    // A skin treasure box revealed `skin`: the chest-skin window offers it after the stage.
    virtual void OfferStageSkin(std::shared_ptr<const SkinInfo> skin) { (void)skin; }
    // Raised when the phone-skin window opens; none without an interface manager.
    virtual QuillonUtilities::GameEvent<>* PhoneSkinWindowOpened() { return nullptr; }

protected:
    // `owner` is the component the session lives on: the session reads as none once it is gone.
    static void SetRunning(IGameSession* session, engine::Component& owner);
};

}  // namespace flow
