#pragma once
// The skin window's tabs: one per page, with the page's picture; the current one's cover takes
// `onColor`. A press calls back with the tab and pulses it from 1 to 1.2.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "game/screens/button_parts.h"

class ItemTabButton : public Cordane::ButtonParts {
public:
    engine::Color onColor{0.8327132f, 0.1411765f, 1, 1};
    engine::Color offColor{0.6196f, 0.6313f, 0.6588f, 1};
    engine::Handle<engine::Image> thumbnail, cover;
    std::function<void(ItemTabButton&)> onTapAction;
    int Id = 0;

    void Prepare(int id, std::shared_ptr<engine::Sprite> picture, std::function<void(ItemTabButton&)> onTap);
    void On();
    void Off();
    bool IsOn() const { return on; }
    void OnClick() override;

private:
    bool on = false;
};

class TabButtonList : public engine::Component {
public:
    // Makes one tab under the list.
    std::function<ItemTabButton&(engine::GameObject& parent, int index)> tabSpawner;
    std::vector<engine::Handle<ItemTabButton>> tabs;

    // Removes every tab and makes one per picture; the first one (none without pictures).
    ItemTabButton* Prepare(const std::vector<std::shared_ptr<engine::Sprite>>& tabPictures, std::function<void(ItemTabButton&)> onTap);
};
