#pragma once
// What the game loop waits on in the screens. Each is a panel of the panel switcher, reached
// through the UI manager by its panel type.
#include <functional>

#include "engine/core/routine.h"
#include "game/services/game_state.h"

namespace flow {

class ITitleScreen {
public:
    virtual ~ITitleScreen() = default;
    // Ends at the player's first touch.
    virtual engine::Routine SuggestGameStart() = 0;
    virtual void InitSuggestNoAdsPanel() = 0;
};

class IGameOverScreen {
public:
    virtual ~IGameOverScreen() = default;
    virtual engine::Routine SuggestContinue(std::function<void(ContinueRequestType)> onSelected) = 0;
    // Ends at a restart tap, or once a bought skip has cleared the stage.
    virtual engine::Routine SuggestRestart() = 0;
};

class IStageClearScreen {
public:
    virtual ~IStageClearScreen() = default;
    virtual engine::Routine SuggestRestart() = 0;
    virtual void ShowClearParticle() = 0;
    virtual bool IsShowRateWindow(int level) const = 0;
};

class IChestSkinPanel {
public:
    virtual ~IChestSkinPanel() = default;
    virtual engine::Routine SuggestGetSkin() = 0;
};

}  // namespace flow
