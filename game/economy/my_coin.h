#pragma once
// The coins as a game item. Nothing reads it back: the stored count is what every reader uses.
#include "game/economy/coin_count.h"
#include "game/kit/game_item.h"

class MyCoin final : public QuillonUtilities::IGameItem {
public:
    explicit MyCoin(int count = 0) : count_(count) {}
    QuillonUtilities::ItemType Type() const override { return QuillonUtilities::ItemType::VirtualCoin; }
    std::string ID() const override { return "Coin"; }
    int Count() const override { return count_; }
    void Earn(int value) override { count_ = coin_count::SaturatingAdd(count_, value); }
    bool Spend(int value) override { return count_ >= value; }

private:
    int count_;
};
