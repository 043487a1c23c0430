/*
 * Keeps the player's coins and two stored flags behind a lazy set-up: the entry points run
 * Initialize before they touch the stored values, so other components may ask before this one
 * wakes. Payments and spends go through saturating sums into the stored count. A presenter, when
 * there is one, is told the old count before the store changes, so the labels can run from old to
 * new.
 */
#include "game/economy/my_user_data_manager.h"

#include "game/persistence/stored_keys.h"

void MyUserDataManager::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    currentCoinNum = std::make_unique<RegisterIntParameter>(stored_keys::kCoinNum);
    myCoin = MyCoin(currentCoinNum->GetValue());
    isEarnedRewadSkin = std::make_unique<RegisterBoolParameter>(stored_keys::kIsEarnedRewardSkin);
    RegisterBoolParameter isFirstOpenGame(stored_keys::kIsFirstOpenGame);
    // The marker is flipped during the first launch, so that run keeps isSecondOpenGame false,
    // while later runs read false here and set it. The isInitialized guard matters: a second pass
    // in the first run would take the other branch.
    if (isFirstOpenGame.GetValue()) {
        isFirstOpenGame.SetValue(false);
    } else {
        isSecondOpenGame = true;
    }
}

void MyUserDataManager::Start() {
    // The presenter is set by the scene after this component wakes.
    if (CoinPresenter* presenter = coinPresenter.Get()) presenter->Init();
}

int MyUserDataManager::CurrentCoinNum() {
    Initialize();
    return currentCoinNum->GetValue();
}

void MyUserDataManager::EarnCoin(int count) {
    Initialize();
    myCoin.Earn(count);
    currentCoinNum->SetValue(coin_count::SaturatingAdd(currentCoinNum->GetValue(), count));
}

void MyUserDataManager::SpendCoin(int count) {
    Initialize();
    const int current = currentCoinNum->GetValue();
    const int after = coin_count::SaturatingSub(current, count);
    if (CoinPresenter* presenter = coinPresenter.Get()) presenter->CountUpText(current, after, kSpendCountDownTime, false);
    myCoin.Spend(count);
    currentCoinNum->SetValue(after);
}

void MyUserDataManager::PresentCoin(int count, std::function<void()> callback) {
    CoinPresenter* presenter = coinPresenter.Get();
    PresentCoinFrom(count, presenter ? presenter->Origin() : glm::vec2(0.0f), std::move(callback));
}

void MyUserDataManager::PresentCoinFrom(int count, glm::vec2 origin, std::function<void()> callback) {
    Initialize();
    if (CoinPresenter* presenter = coinPresenter.Get()) {
        // Must come before EarnCoin, so that the flight is given the count without its own coins:
        // with 100 stored and 20 paid it gets 20 and 100, and 120 is stored below.
        presenter->PresentCoin(count, origin, currentCoinNum->GetValue(), std::move(callback));
    } else if (callback) {
        // No presenter to fly with: the coins are still paid and the caller still hears back.
        callback();
    }
    EarnCoin(count);
}

bool MyUserDataManager::IsEarnedRewardSkin() {
    Initialize();
    return isEarnedRewadSkin->GetValue();
}

void MyUserDataManager::OnRewardSkinGet() {
    Initialize();
    isEarnedRewadSkin->SetValue(true);
}

bool MyUserDataManager::IsSecondOpenGame() {
    Initialize();
    return isSecondOpenGame;
}
