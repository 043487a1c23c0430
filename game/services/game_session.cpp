#include "game/services/game_session.h"

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace flow {
namespace {

// The game manager's registration as a scene singleton, seen through this interface.
engine::Handle<engine::Component> runningOwner;
IGameSession* running = nullptr;

}  // namespace

IGameSession* IGameSession::Running() { return runningOwner ? running : nullptr; }

void IGameSession::SetRunning(IGameSession* session, engine::Component& owner) {
    running = session;
    runningOwner = engine::Handle<engine::Component>(&owner);
}

}  // namespace flow
