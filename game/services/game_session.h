#pragma once
// The running game as the things on a stage and the buttons see it: they end a stage, ask for a
// skip, reach the adverts, without knowing the game manager that sits above them. The game manager
// registers itself while it is the scene's one.
#include <functional>

namespace engine {
class Component;
}

namespace flow {

class IAdPolicy;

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

protected:
    // `owner` is the component the session lives on: the session reads as none once it is gone.
    static void SetRunning(IGameSession* session, engine::Component& owner);
};

}  // namespace flow
