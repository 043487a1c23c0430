#pragma once
// The generic game manager: the states, the continue count, the level counter and the order of
// the phases of a game. The game fills in the phases (MyGameManager); the loop runs one game after
// another for as long as the manager lives.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "game/services/game_state.h"
#include "game/flow/ui_manager.h"
#include "game/kit/singleton_component.h"
#include "game/persistence/registered_parameters.h"
#include "game/persistence/stored_keys.h"

template <class T>
class BaseGameManager : public QuillonUtilities::SingletonComponent<T> {
public:
    GameState CurrentState() const { return currentState_; }
    void SetCurrentState(GameState state) { currentState_ = state; }
    int ContinueCount() const { return continueCount_; }
    // The stored level, 1 or more.
    int CurrentLevel() const { return currentLevel_ ? currentLevel_->GetValue() : stored_keys::kCurrentLevel.defaultValue; }
    // Negative: unlimited.
    virtual int MaxContinueCount() const = 0;
    bool CanContinue() const { return MaxContinueCount() < 0 || continueCount_ < MaxContinueCount(); }
    UIManager* GetUIManager() const { return uiManager_.Get(); }

protected:
    virtual engine::Routine OneGame() = 0;
    virtual void Init() {
        currentState_ = GameState::Ready;
        continueCount_ = 0;
        isContinueRequested_ = ContinueRequestType::Continue;
    }
    virtual void GameStart() { currentState_ = GameState::InGame; }
    virtual void GameOver() { currentState_ = GameState::GameOver; }
    virtual void Continue() { ++continueCount_; }
    virtual void StageClear() {}
    virtual engine::Routine SuggestStart() {
        UIManager* ui = uiManager_.Get();
        if (flow::ITitleScreen* title = ui ? ui->TitlePanel() : nullptr) co_await title->SuggestGameStart();
    }
    virtual engine::Routine SuggestRestart() {
        UIManager* ui = uiManager_.Get();
        if (!ui) co_return;
        if (currentState_ == GameState::GameOver) {
            if (flow::IGameOverScreen* screen = ui->GameOverPanel()) co_await screen->SuggestRestart();
        } else if (currentState_ == GameState::StageClear) {
            if (flow::IStageClearScreen* screen = ui->StageClearPanel()) co_await screen->SuggestRestart();
        }
    }
    virtual engine::Routine SuggestContinue() {
        UIManager* ui = uiManager_.Get();
        flow::IGameOverScreen* screen = ui ? ui->GameOverPanel() : nullptr;
        if (!screen) {
            isContinueRequested_ = ContinueRequestType::NoThanks;
            co_return;
        }
        engine::Handle<T> self(static_cast<T*>(this));
        // Named, not a temporary of the co_await: GCC 12 destroys those twice.
        engine::Routine offer = screen->SuggestContinue([self](ContinueRequestType answer) {
            if (T* manager = self.Get()) manager->isContinueRequested_ = answer;
        });
        co_await std::move(offer);
        if (isContinueRequested_ != ContinueRequestType::Continue) OnContinueDeclined();
    }
    virtual bool IsGameOver() = 0;
    // After a declined continue offer (the game asks for its game-over advert).
    virtual void OnContinueDeclined() {}

    // Taken when the manager wakes, so components that read the level or the UI manager before
    // the loop starts see them.
    void TakeLevelCounterAndUIManager() {
        if (!currentLevel_) {
            currentLevel_ = std::make_unique<RegisterIntParameter>(stored_keys::kCurrentLevel);
            // A stored level below 1 (an old or edited save) would index no stage; one past the
            // last would overflow the next clear.
            const int stored = currentLevel_->GetValue();
            if (stored < 1 || stored > stored_keys::kMaxLevel) {
                engine::Log::Warning("the stored level " + std::to_string(stored) + " is outside 1 to " + std::to_string(stored_keys::kMaxLevel) +
                                     "; play goes on at level " + std::to_string(ClampedLevel(stored)));
                currentLevel_->SetValue(ClampedLevel(stored));
            }
        }
        if (!uiManager_) uiManager_ = UIManager::Instance();
    }
    // The start step of the base: the loop begins.
    void BaseStart() {
        TakeLevelCounterAndUIManager();
        StartGameLoop();
    }
    void StartGameLoop() { this->StartRoutine(GameLoop()); }
    void SetStoredLevel(int level) { currentLevel_->SetValue(ClampedLevel(level)); }
    static int ClampedLevel(int level) { return std::clamp(level, 1, stored_keys::kMaxLevel); }

    ContinueRequestType isContinueRequested_ = ContinueRequestType::Continue;

private:
    engine::Routine GameLoop() {
        for (;;) {
            const std::int64_t began = this->Time().frameCount;
            const engine::RoutineHandle game = this->StartRoutine(OneGame());
            co_await game;
            // A game that needed no frame at all (a scene without screens) must not spin the loop
            // inside one frame.
            if (this->Time().frameCount == began) co_await engine::NextFrame();
        }
    }

    GameState currentState_ = GameState::Ready;
    int continueCount_ = 0;
    std::unique_ptr<RegisterIntParameter> currentLevel_;
    engine::Handle<UIManager> uiManager_;
};
