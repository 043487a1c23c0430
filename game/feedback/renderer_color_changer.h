#pragma once
// Recolours a group of renderers (a phone body, a bulb, a machine) as one:
//
//   changer.rends = {body, lid};
//   changer.SetColor({1, 0.921569f, 0.0156863f, 1});   // the bulb lights up
//   changer.SetDefaultColor();                         // and goes out
//   changer.SetMaterial(phoneMaterial);                // the body takes the cable's colour
//
// The colour is an override on top of the renderers' materials, like a property block: the
// materials given with SetMaterial stay as they are (shared, never changed), each renderer draws
// a copy of its material with the override, made once and then only recoloured, and the override
// stays when SetMaterial swaps the materials underneath. `colorPropertyName` says which colour of
// the material the override replaces: "_Color" (also "_BaseColor", "_MainColor", "_TintColor") the
// surface colour, "_EmissionColor" the glow added after lighting.
//
// The renderers' materials are the changer's to set from its creation on: a material another
// component puts on one of them directly is taken as that renderer's new material at the next
// change.
//
// A shader here is how our renderer shades a material: lit or not, opaque or blended, one- or
// two-sided.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace QuillonUtilities {

struct MaterialShader {
    bool lit = true;
    engine::BlendMode blend = engine::BlendMode::Opaque;
    bool twoSided = false;

    static MaterialShader Of(const engine::Material& material);
    void ApplyTo(engine::Material& material) const;
    bool operator==(const MaterialShader&) const = default;
};

class RendererColorChanger : public engine::Component {
public:
    // The material slots of one renderer that SetMaterial replaces.
    struct IndexData {
        std::vector<int> Indexes;
    };

    // Designer data.
    std::vector<engine::Handle<engine::Renderer>> rends;
    std::string colorPropertyName = "_Color";
    std::vector<IndexData> indexes;  // one per renderer; none: every slot of every renderer

    glm::vec4 defaultColor{1.0f};
    glm::vec4 CurrentColor{1.0f};
    MaterialShader defaultShader;

    const std::vector<engine::Handle<engine::Renderer>>& Rends() const { return rends; }

    // Without index data every renderer gets `material` in every slot; with it, renderer i gets it
    // in the slots indexes[i] lists (all of them when the list is empty) and keeps the others.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // Nothing when `color` is CurrentColor; otherwise the override becomes `color` on every
    // renderer (missing ones skipped).
    virtual void SetColor(glm::vec4 color);
    void SetDefaultColor() { SetColor(defaultColor); }
    // defaultColor, CurrentColor and defaultShader from the first renderer's material again; the
    // override is dropped, so the renderers show their materials' own colours.
    void RegetDefaultColor();
    void SetShader(const MaterialShader& shader);
    void SetDefaultShader() { SetShader(defaultShader); }

protected:
    void Awake() override;

private:
    enum class Property { Color, Emission, Unknown };
    // What one renderer slot draws: its material as given, and the copy with the override.
    struct Slot {
        std::shared_ptr<engine::Material> base;    // none: the renderer's default
        std::shared_ptr<engine::Material> tinted;  // base with the override, made on first need
        bool ownsBase = false;                     // base is a copy SetShader made for this slot
    };

    Property Target() const;
    // The given materials of renderer i, adopting any set on it behind the changer's back.
    std::vector<Slot>& SlotsOf(std::size_t i, engine::Renderer& renderer);
    void Apply(std::size_t i, engine::Renderer& renderer);
    void ApplyAll();

    std::optional<glm::vec4> block;  // the override, set by the first SetColor
    std::vector<std::vector<Slot>> slots_;  // per renderer in `rends`
    bool reportedProperty_ = false;
};

}  // namespace QuillonUtilities
