/*
 * Reads and spends the coin count held by the user data manager; without a manager the count is 0
 * and a spend fails.
 */
#include "game/economy/user_data_skin_wallet.h"

#include "game/economy/my_user_data_manager.h"

int UserDataSkinWallet::Coins() const {
    MyUserDataManager* data = MyUserDataManager::Instance();
    return data ? data->CurrentCoinNum() : 0;
}

bool UserDataSkinWallet::Spend(int amount) {
    MyUserDataManager* data = MyUserDataManager::Instance();
    if (!data || data->CurrentCoinNum() < amount) return false;
    data->SpendCoin(amount);
    return true;
}
