/*
 * Clones by copy construction, so the copy shares the original's texture object.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

}  // namespace engine
