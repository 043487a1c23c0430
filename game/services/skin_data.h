#pragma once
// What the game flow reads of the skin data: the current plug skin's templates (index 1 the pin,
// index 2 the socket hole) and the remote values it hands it.
#include <string>
#include <vector>

namespace flow {

class ISkinData {
public:
    virtual ~ISkinData() = default;
    // Template names of the plug group's current skin.
    virtual std::vector<std::string> CurrentPlugSkinTemplates() const = 0;
    virtual void SetSkinViwerTypeId(int id) = 0;
    virtual void SetIsStepupPrice(bool stepUp) = 0;
    // Whether a skin of the group (0 plug, 1 background, 2 phone) is still locked; by default every
    // group has one, as for a new player.
    virtual bool HasLockedSkin(int group) const {
        (void)group;
        return true;
    }
};

}  // namespace flow
