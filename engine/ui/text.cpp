/*
 * Lays the string out in layout units, then draws each glyph as a textured quad from an atlas
 * entry chosen for the on-screen pixel size. Layout and Populate share one cached result through
 * LayoutIn. Outline copies go into the draw list before the text itself, so the text lies on top.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::Awake() {
    Graphic::Awake();
    // Texts seldom take touches; a label over a button must not steal the button's press.
    SetRaycastTarget(false);
}

const TextLayoutResult& Text::LayoutIn(const UiRect& rect) const {
    Cache& c = cache_;
    // The setters do not mark the cache stale, so every layout input must be compared here and
    // copied below; the font is compared by address. A new result overwrites the one earlier
    // callers hold by reference.
    if (!c.valid || c.text != text_ || c.font != font_.get() || c.size != fontSize_ || c.spacing != lineSpacing_ ||
        c.alignment != alignment_ || c.wrap != wrap_ || !(c.rect == rect)) {
        TextSettings s{font_.get(), fontSize_, alignment_, wrap_, lineSpacing_};
        c.result = LayoutText(text_, s, rect);
        c.text = text_;
        c.font = font_.get();
        c.size = fontSize_;
        c.spacing = lineSpacing_;
        c.alignment = alignment_;
        c.wrap = wrap_;
        c.rect = rect;
        c.valid = true;
    }
    return c.result;
}

const TextLayoutResult& Text::Layout() const {
    const GameObject& o = GetGameObject();
    auto* rt = o.GetComponent<RectTransform>();
    // Without a RectTransform the text is laid out in a default rectangle.
    return LayoutIn(rt ? rt->Rect() : UiRect{});
}

void Text::Populate(UiDrawList& list, const UiElementEntry& e) const {
    if (!font_ || text_.empty()) return;
    const Color color = DrawColor(e);
    if (color.a <= 0.0f) return;
    const TextLayoutResult& layout = LayoutIn(e.rect);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * e.pixelScale)));
    // Divides by the rounded size, so quads match the glyph bitmaps: size 40 at scale 1.26 asks
    // for 50 pixels, 0.8 units each.
    const float unitsPerPixel = fontSize_ / static_cast<float>(pixelSize);

    auto emit = [&](glm::vec2 shift, const Color& c) {
        for (const PlacedGlyph& g : layout.glyphs) {
            const AtlasGlyph& a = g.font->AtlasEntry(g.glyph, pixelSize);
            // Skipping an entry without a page shifts nothing, since pen positions come from the
            // layout.
            if (!a.page) continue;
            const float left = g.pen.x + shift.x + a.offset.x * unitsPerPixel;
            const float top = g.pen.y + shift.y - a.offset.y * unitsPerPixel;
            const float right = left + a.size.x * unitsPerPixel;
            const float bottom = top - a.size.y * unitsPerPixel;
            list.SetTexture(a.page);
            const glm::vec2 corners[4] = {ApplyAffine(e.localToCanvas, {left, bottom}), ApplyAffine(e.localToCanvas, {right, bottom}),
                                          ApplyAffine(e.localToCanvas, {right, top}), ApplyAffine(e.localToCanvas, {left, top})};
            // Layout y grows upward but v grows downward, so the two bottom corners take the
            // larger v.
            const glm::vec2 uvs[4] = {{a.uv.min.x, a.uv.Max().y}, a.uv.Max(), {a.uv.Max().x, a.uv.min.y}, a.uv.min};
            list.AddQuad(corners, uvs, c);
        }
    };
    if (outline_) {
        Color oc = outlineColor_;
        // The outline fades with the text: alpha 0.5 on both gives 0.25.
        oc.a *= color.a;
        const glm::vec2 d = outlineDistance_;
        for (glm::vec2 shift : {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)}) emit(shift, oc);
    }
    emit({0, 0}, color);
}

}  // namespace engine
