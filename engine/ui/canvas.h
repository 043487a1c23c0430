#pragma once
// The root of an interface tree: it sizes its own rectangle from the screen through its scaler,
// decides the order it is drawn in among canvases, and once per frame lays its tree out into the
// list of graphics that drawing and hit testing read.
//
// Scaler: the reference resolution is 1080 x 1920 layout units; the scale factor blends the
// width and height ratios of the screen to it (in log space) by `matchWidthOrHeight`
// (0 = keep the width, 1 = keep the height), so a taller phone gets a taller canvas.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Graphic;
class RectTransform;
class UiDrawList;

// One graphic as the last layout pass found it: where it is and how it is seen.
struct UiElementEntry {
    Graphic* graphic = nullptr;
    glm::mat3 localToCanvas{1.0f};
    UiRect rect;            // own space
    float alpha = 1.0f;     // product of the opacity groups above it
    float pixelScale = 1.0f;  // screen pixels per own-space unit, for crisp text
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;   // inside a masking rectangle
    UiRect clip;            // canvas space, when clipped
};

class Canvas : public Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    glm::vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 r) {
        reference_ = r;
        laidOut_ = false;
    }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) {
        match_ = m;
        laidOut_ = false;
    }

    // The screen this canvas is on (from the scene's interface system; the reference screen without one).
    UiScreen Screen() const;
    // Screen pixels per layout unit.
    float ScaleFactor() const;
    // The canvas's size in layout units.
    glm::vec2 Size() const;
    // Screen pixels to canvas units and back (both from the lower left corner, y up).
    glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
    glm::vec2 CanvasToScreen(glm::vec2 point) const;
    // The screen's safe area in canvas units.
    UiRect SafeArea() const;

    // Lays the tree out: runs layout groups, then records every visible graphic in drawing order.
    // Nothing is done while the scene's structure, its layout inputs, the screen and this
    // canvas's settings are as they were at the last pass.
    void Layout();
    // The graphics of the last Layout(), back to front.
    const std::vector<UiElementEntry>& Entries() const { return entries_; }
    // Appends the graphics of the last Layout() to `list`.
    void Populate(UiDrawList& list) const;

protected:
    void Awake() override;

private:
    struct Walk;
    void Visit(GameObject& object, const glm::mat3& parentToCanvas, const UiRect& parentRect, Walk walk);

    int sortOrder_ = 0;
    glm::vec2 reference_ = UiScreen::kReferenceSize;
    float match_ = 0.0f;
    std::vector<UiElementEntry> entries_;
    float scaleFactor_ = 1.0f;  // real pixels per canvas unit at the last Layout()
    // What the last pass read, taken before it ran: a layout group that moved something during
    // the pass makes the next one run too, as it did when every frame laid out.
    bool laidOut_ = false;
    std::uint64_t structureAt_ = 0;
    std::uint64_t layoutAt_ = 0;
    UiScreen screenAt_;
};

}  // namespace engine
