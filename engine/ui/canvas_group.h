#pragma once
// An opacity group: its alpha multiplies the opacity of everything under it; when not
// interactable, the buttons and fields under it ignore presses; when it does not block input,
// touches go through everything under it to what lies below.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { Set(alpha_, alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha)); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { Set(interactable_, v); }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { Set(blocksRaycasts_, v); }

private:
    // A change is counted for the canvas's layout, which records each graphic's opacity and input.
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        GetScene().CountLayoutChange();
    }

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// Whether the groups above `object` (itself included) let it be pressed.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
