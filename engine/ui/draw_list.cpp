/*
 * Gathers triangles into as few commands as their order allows. SetClip() and SetTexture() only
 * store state; Current() compares it with the last command when a triangle arrives and opens a new
 * command on a difference, so a change with no triangles after it adds nothing. Indices count from
 * the start of the whole vertex list, not of a command.
 */
#include "engine/ui/draw_list.h"

namespace engine {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    retained_.clear();
    texture_ = nullptr;
    clipped_ = false;
    clip_ = {};
}

void UiDrawList::SetClip(bool clipped, const UiRect& clip) {
    clipped_ = clipped;
    clip_ = clip;
}

void UiDrawList::SetTexture(const UiTexture* texture) { texture_ = texture ? texture : UiTexture::White().get(); }

void UiDrawList::Retain(std::shared_ptr<UiTexture> texture) {
    if (!texture) return;
    for (const auto& t : retained_) {
        if (t == texture) return;
    }
    retained_.push_back(std::move(texture));
}

UiDrawCommand& UiDrawList::Current() {
    const UiTexture* tex = texture_ ? texture_ : UiTexture::White().get();
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        // The rectangles are compared only while clipping is on; otherwise a leftover one would
        // split commands needlessly.
        if (last.texture == tex && last.clipped == clipped_ && (!clipped_ || last.clip == clip_)) return last;
    }
    commands_.push_back(UiDrawCommand{tex, clipped_, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
    return commands_.back();
}

std::uint32_t UiDrawList::AddVertex(glm::vec2 position, glm::vec2 uv, const Color& color) {
    vertices_.push_back(UiVertex{position, uv, color});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void UiDrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Fetched before the indices are added, because a new command takes the current index count as
    // its first index.
    UiDrawCommand& cmd = Current();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    cmd.indexCount += 3;
}

void UiDrawList::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) AddVertex(corners[i], uvs[i], color);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

}  // namespace engine
