#pragma once
// The player's coins and first-launch marker. The stored "CoinNum" is the one authoritative
// count; sums stop at the 32-bit limit instead of wrapping. The labels are written by the coin
// presenter: at start-up, and by each flight's or spend's count.
//
//   EarnCoin(n)             stores the new count; no label changes
//   SpendCoin(n)            counts the labels down over 1 s and stores the new count (the caller
//                           checks the balance first)
//   PresentCoin(n, done)    stores the new count at once and plays the flight from the presenter;
//                           `done` (may be none) only reports that the flight has landed
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/handle.h"
#include "game/economy/coin_presenter.h"
#include "game/economy/my_coin.h"
#include "game/kit/singleton_component.h"
#include "game/persistence/registered_parameters.h"

class MyUserDataManager : public QuillonUtilities::SingletonComponent<MyUserDataManager> {
public:
    static constexpr std::string_view kTypeName = "MyUserDataManager";
    static constexpr float kSpendCountDownTime = 1.0f;

    // Scene data.
    engine::Handle<CoinPresenter> coinPresenter;

    int CurrentCoinNum();
    void EarnCoin(int count);
    void SpendCoin(int count);
    void PresentCoin(int count, std::function<void()> callback = {});
    // The flight from another origin (a canvas position), as a treasure box's.
    void PresentCoinFrom(int count, glm::vec2 origin, std::function<void()> callback = {});

    bool IsEarnedRewardSkin();
    void OnRewardSkinGet();
    // True on every launch but the first.
    bool IsSecondOpenGame();
    const MyCoin& Coin() {
        Initialize();
        return myCoin;
    }

protected:
    void OnSingletonAwake() override { Initialize(); }
    void Start() override;

private:
    void Initialize();

    std::unique_ptr<RegisterIntParameter> currentCoinNum;
    MyCoin myCoin;
    std::unique_ptr<RegisterBoolParameter> isEarnedRewadSkin;
    bool isSecondOpenGame = false;
    bool isInitialized = false;
};
