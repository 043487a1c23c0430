#pragma once
// Something the player owns a count of: the coins, a skin.
#include <string>

namespace QuillonUtilities {

enum class ItemType { VirtualCoin = 0, Skin = 1 };

class IGameItem {
public:
    virtual ~IGameItem() = default;
    virtual ItemType Type() const = 0;
    virtual std::string ID() const = 0;
    virtual int Count() const = 0;
    virtual void Earn(int value) = 0;
    // Whether `value` can be spent; the count itself is not changed.
    virtual bool Spend(int value) = 0;
};

}  // namespace QuillonUtilities
