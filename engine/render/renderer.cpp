/*
 * Keeps materials by slot beside a list of flags marking private copies. Both lists are resized
 * together, so a slot index is valid in either. Setting shared materials clears the flags, so the
 * next GetMaterial copies again instead of changing a material others may use.
 */
#include "engine/render/renderer.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::SharedMaterial() const {
    // Static because a reference to it is returned.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownsMaterial_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        ownsMaterial_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), false);
}

Material& Renderer::GetMaterial(std::size_t slot) {
    if (slot >= materials_.size()) {
        // Slots skipped over stay null.
        materials_.resize(slot + 1);
        ownsMaterial_.resize(slot + 1, false);
    }
    if (!ownsMaterial_[slot]) {
        materials_[slot] = materials_[slot] ? materials_[slot]->Clone() : std::make_shared<Material>();
        ownsMaterial_[slot] = true;
    }
    return *materials_[slot];
}

}  // namespace engine
