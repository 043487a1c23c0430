#pragma once
// The player's coins (the user data's "CoinNum") as the skin data manager's wallet.
#include "game/economy/skin_data_manager.h"

class UserDataSkinWallet final : public Cordane::ISkinWallet {
public:
    int Coins() const override;
    // Counts the coin labels down and stores the new count; false when the coins do not reach.
    bool Spend(int amount) override;
};
