#pragma once
// A kit button over the engine's button (on the same object). At creation it records the colour of
// every kit part under it (itself included); making it unpressable tints each recorded part by the
// engine button's disabled colour, making it pressable again restores the recorded colours exactly
// (times the normal colour). With `useAnimation` and a face image, a press sinks the face 15 units
// and brings it back over 0.2 s before OnClickEvent is raised.
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "game/kit/game_event.h"
#include "game/screens/ugui_image.h"

namespace QuillonUtilities {

class UGUIButton : public UGUIParts {
public:
    // Designer data.
    bool useAnimation = false;
    UGUIImage* surfaceImage = nullptr;  // the face that sinks when pressed

    GameEvent<> OnClickEvent;

    void AddListener(std::function<void()> action) { OnClickEvent.Add(std::move(action)); }
    bool Interactable();
    void SetInteractable(bool value);
    engine::Button& GetButton();

    // The colour of the button's own graphic.
    engine::Color GetColor() const override;
    void SetColor(const engine::Color& color) override;

    // What a press does: the face animation (if any), then OnClickEvent.
    virtual void OnClick();
    // Records the parts' colours and binds the engine button once; creation runs it.
    void Init() override;

protected:
    void Awake() override;
    engine::Routine PressAnimation(engine::RectTransform& face, glm::vec2 rest);

    bool isInited = false;
    bool hasSurfaceStartPos = false;
    glm::vec2 surfaceStartPos{0.0f};

private:
    engine::Button* button = nullptr;
    std::vector<std::pair<engine::Handle<UIParts>, engine::Color>> defaultColorDictionary;
};

}  // namespace QuillonUtilities
