/*
 * Keeps a chosen index within the options and, while open, a temporary tree of objects under the
 * canvas to choose from. Show() builds a list root, a blocker button across it and one row per
 * option. A click on a row calls SetValue() and then Hide(), while one on the blocker only hides.
 * Hide() destroys the tree, so each opening builds its rows from the options of that moment.
 */
#include "engine/ui/drop_down.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace engine {

void DropDown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Cutting five options to three moves index 4 to 2, and an empty list gives 0. Listeners are
    // not told, even when the index moves.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    Refresh();
}

void DropDown::SetValue(int index) {
    index = std::clamp(index, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    if (index == value_) return;
    value_ = index;
    Refresh();
    onValueChanged_.Invoke(value_);
}

std::string DropDown::CaptionText() const {
    return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

void DropDown::SetCaption(Text* caption) {
    caption_ = caption;
    Refresh();
}

void DropDown::Refresh() {
    if (Text* t = caption_.Get()) t->SetText(CaptionText());
}

void DropDown::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

// The list hangs under the canvas, not under this object, so it would stay on screen if it were
// not closed here.
void DropDown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void DropDown::Show() {
    if (IsExpanded()) return;
    auto* rt = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas) return;
    Scene& scene = GetScene();
    GameObject& root = canvas->GetGameObject();

    // The list is the canvas's last child, so it is drawn over, and touched before, everything.
    GameObject& list = CreateUiObject(scene, GetGameObject().Name() + " List", &root);
    list.GetComponent<RectTransform>()->Stretch();
    list_ = &list;
    // The listeners keep a handle instead of `this`, since their buttons live outside this
    // object's subtree and must notice when it is gone.
    Handle<DropDown> self(this);
    GameObject& blocker = CreateUiObject(scene, "Blocker", &list);
    blocker.GetComponent<RectTransform>()->Stretch();
    // The image is invisible but gives the blocker a graphic for hit testing to find. Being
    // created before the rows, it lies beneath them.
    blocker.AddComponent<Image>().SetColor(colors::kClear);
    blocker.AddComponent<Button>().OnClick().AddListener([self] {
        if (self) self->Hide();
    });

    // Under the drop-down, one row per option, as wide and as tall as the drop-down itself.
    const UiRect r = rt->Rect();
    const glm::mat3 toCanvas = rt->LocalToCanvas();
    const glm::vec2 lowerLeft = ApplyAffine(toCanvas, r.min);
    const glm::vec2 size = r.size;
    Text* caption = caption_.Get();
    const Graphic* face = TargetGraphic();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // Row i sits i + 1 heights below the drop-down's lower left corner: with that corner at y
        // 500 and a height of 40, the first rows start at 460 and 420.
        GameObject& row = CreateUiObject(scene, "Item " + std::to_string(i), &list, {0, 0},
                                         lowerLeft - glm::vec2(0, size.y * static_cast<float>(i + 1)), size);
        row.GetComponent<RectTransform>()->SetPivot({0, 0});
        auto& bg = row.AddComponent<Image>();
        bg.SetColor(face ? face->GetColor() : colors::kWhite);
        if (auto* img = dynamic_cast<const Image*>(face)) bg.SetSprite(img->GetSprite()), bg.SetType(img->GetType());
        const int index = static_cast<int>(i);
        row.AddComponent<Button>().OnClick().AddListener([self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
        });
        GameObject& label = CreateUiObject(scene, "Label", &row);
        label.GetComponent<RectTransform>()->Stretch();
        auto& t = label.AddComponent<Text>();
        t.SetText(options_[i]);
        if (caption) {
            t.SetFont(caption->GetFont());
            t.SetFontSize(caption->FontSize());
            t.SetColor(caption->GetColor());
            t.SetAlignment(caption->Alignment());
        }
    }
}

void DropDown::Hide() {
    if (GameObject* l = list_.Get()) {
        // Reset first, so IsExpanded() is already false while the list is being switched off, and
        // a further Hide() finds nothing to do.
        list_.Reset();
        l->SetActive(false);
        GetScene().Destroy(*l);
    }
}

}  // namespace engine
