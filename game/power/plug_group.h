#pragma once
// The plug group of the skin shop: the viewer that shows a plug skin's pin in a plug beside a
// socket with the skin's hole, and the choice of a plug skin for the stage.
//
// Until the skin windows exist the group holds its icons' skins itself (`selected`, `initialId`)
// and hands a chosen skin to `onDecide` (the skin store's "make current" with colour id 0).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class StageFacade;

// A plug skin as the group sees it: its id and its templates (index 1 the pin, index 2 the hole).
struct PlugSkin {
    std::string id;
    std::vector<std::string> templates;
};

class PlugGroup : public engine::Component {
public:
    static constexpr float kViewerMoveSeconds = 0.4f;
    static constexpr glm::vec3 kPlugFrom{5.39f, 3.24f, 18.96f};
    static constexpr glm::vec3 kPlugTo{0.39f, 3.24f, 18.96f};
    static constexpr glm::vec3 kSocketFrom{-4.61f, 3.24f, 18.96f};
    static constexpr glm::vec3 kSocketTo{-1.25f, 3.24f, 19.51f};

    // Scene data.
    engine::Handle<StageFacade> stageFacade;
    engine::Handle<engine::GameObject> unlockButtons, plugView, deviceView, howToGetHint;
    engine::Handle<engine::GameObject> plug, socket;  // the viewer's plug and socket
    engine::Handle<engine::GameObject> holePoint;

    // The icon chosen in the group, if any, and the skin that was current when the group opened.
    std::optional<PlugSkin> selected;
    std::string initialId;
    std::function<void(const std::string& skinId, int colorId)> onDecide;

    // Makes the chosen skin current and puts it on the stage's plugs and sockets; nothing when no
    // icon is chosen or the chosen one is already the current skin.
    void DecideItem();
    // Shows the plug viewer with the skin's pin and hole, sliding the plug and socket in.
    void ShowSkinOnViewer(const PlugSkin& info);

    engine::GameObject* PinObject() const { return pinObj_.Get(); }
    engine::GameObject* HoleObject() const { return holeObj_.Get(); }

private:
    void Slide(const engine::Handle<engine::GameObject>& object, glm::vec3 from, glm::vec3 to);

    engine::Handle<engine::GameObject> pinObj_, holeObj_;
};
