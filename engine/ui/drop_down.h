#pragma once
// A drop-down list: it shows the chosen option in its caption; a click opens the option list
// over everything else on its canvas, with a full-screen blocker under it; choosing an option (or
// touching the blocker) closes the list.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;
class GameObject;

class DropDown : public Selectable, public PointerClickHandler {
public:
    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return value_; }
    // Clamped to the options; raises OnValueChanged when it changes.
    void SetValue(int index);
    // The chosen option's text, or the empty string when there are none.
    std::string CaptionText() const;
    Text* Caption() const { return caption_.Get(); }
    void SetCaption(Text* caption);
    UiEvent<int>& OnValueChanged() { return onValueChanged_; }

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The list's option buttons while it is open, in option order.
    GameObject* ListObject() const { return list_.Get(); }

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Refresh();

    std::vector<std::string> options_;
    int value_ = 0;
    Handle<Text> caption_;
    Handle<GameObject> list_;
    UiEvent<int> onValueChanged_;
};

}  // namespace engine
