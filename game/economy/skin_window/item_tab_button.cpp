/*
 * Builds the row of tabs, colours their covers and pulses them on a press. TabButtonList::Prepare
 * clears the old row, spawns a tab per picture and gives each its index as Id and a copy of the
 * same callback. Each tab starts off, so the caller has to switch on the first one, which is
 * returned.
 */
#include "game/economy/skin_window/item_tab_button.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

void ItemTabButton::Prepare(int id, std::shared_ptr<engine::Sprite> picture, std::function<void(ItemTabButton&)> onTap) {
    Id = id;
    onTapAction = std::move(onTap);
    RectTrans().SetScale({1, 1});
    RectTrans().SetRotationZ(0);
    if (auto* t = thumbnail.Get()) {
        t->SetSprite(std::move(picture));
        t->GetGameObject().SetActive(true);
    }
    Off();
}

void ItemTabButton::On() {
    on = true;
    if (auto* c = cover.Get()) c->SetColor(onColor);
}

void ItemTabButton::Off() {
    on = false;
    if (auto* c = cover.Get()) c->SetColor(offColor);
}

void ItemTabButton::OnClick() {
    if (onTapAction) onTapAction(*this);
    // The curve runs 0, 1, 0, so the scale peaks at 1.2 after 0.1 s and is back at 1 after 0.2 s.
    ChangeScale({1, 1}, glm::vec2(1.2f), engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}), 0.2f);
}

ItemTabButton* TabButtonList::Prepare(const std::vector<std::shared_ptr<engine::Sprite>>& tabPictures, std::function<void(ItemTabButton&)> onTap) {
    for (const auto& tab : tabs) {
        if (ItemTabButton* t = tab.Get()) {
            t->GetGameObject().SetActive(false);
            GetScene().Destroy(t->GetGameObject());
        }
    }
    tabs.clear();
    // Without a spawner the old tabs are gone already and the list stays empty.
    if (!tabSpawner) return nullptr;
    for (std::size_t i = 0; i < tabPictures.size(); ++i) {
        ItemTabButton& tab = tabSpawner(GetGameObject(), static_cast<int>(i));
        tab.Prepare(static_cast<int>(i), tabPictures[i], onTap);
        tabs.emplace_back(&tab);
    }
    return tabs.empty() ? nullptr : tabs.front().Get();
}
