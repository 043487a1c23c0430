/*
 * Shows one colour on a group of renderers by giving them tinted copies of their materials, while
 * the bases stay untouched in slots_. The public setters change a base, the override or both, then
 * go through Apply, which rebuilds a renderer's material list from its slots. SlotsOf runs before
 * any slot is used and compares the slots with what the renderer holds now, so a changed base has
 * to reach the renderer before Apply runs. Target decides which colour of the material the
 * override replaces.
 */
#include "game/feedback/renderer_color_changer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace QuillonUtilities {

MaterialShader MaterialShader::Of(const engine::Material& material) {
    return {material.Lit(), material.Blend(), material.TwoSided()};
}

void MaterialShader::ApplyTo(engine::Material& material) const {
    material.SetLit(lit);
    material.SetBlend(blend);
    material.SetTwoSided(twoSided);
}

void RendererColorChanger::Awake() { RegetDefaultColor(); }

RendererColorChanger::Property RendererColorChanger::Target() const {
    if (colorPropertyName == "_Color" || colorPropertyName == "_BaseColor" || colorPropertyName == "_MainColor" || colorPropertyName == "_TintColor") {
        return Property::Color;
    }
    if (colorPropertyName == "_EmissionColor") return Property::Emission;
    return Property::Unknown;
}

std::vector<RendererColorChanger::Slot>& RendererColorChanger::SlotsOf(std::size_t i, engine::Renderer& renderer) {
    // Slots match rends by position, and the outer list only grows. Growing it can move the inner
    // lists, so a reference returned earlier must not be used after a call that had to grow it.
    if (slots_.size() < rends.size()) slots_.resize(rends.size());
    std::vector<Slot>& slots = slots_[i];
    const auto& current = renderer.SharedMaterials();
    // At least one slot even for a renderer without materials, so that it can still be tinted;
    // RegetDefaultColor also relies on this when it reads slots[0].
    const std::size_t count = std::max<std::size_t>(current.size(), 1);
    slots.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::shared_ptr<engine::Material> now = k < current.size() ? current[k] : nullptr;
        Slot& slot = slots[k];
        // A material that is neither the slot's base nor its tinted copy was set from outside. It
        // becomes the new base, and the old copy and its ownership mark are dropped with the old
        // one.
        if (now != slot.base && now != slot.tinted) slot = Slot{now, nullptr, false};
    }
    return slots;
}

void RendererColorChanger::Apply(std::size_t i, engine::Renderer& renderer) {
    std::vector<Slot>& slots = SlotsOf(i, renderer);
    const Property target = Target();
    if (block && target == Property::Unknown && !reportedProperty_) {
        reportedProperty_ = true;
        engine::Log::Error("RendererColorChanger on \"" + GetGameObject().Name() + "\": the colour property \"" + colorPropertyName +
                           "\" is not one a material has (_Color, _BaseColor, _MainColor, _TintColor, _EmissionColor); the colour is not shown");
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    materials.reserve(slots.size());
    for (Slot& slot : slots) {
        // Without an override, or with a property that no material has, the bases are drawn as
        // they are.
        if (!block || target == Property::Unknown) {
            materials.push_back(slot.base);
            continue;
        }
        if (!slot.tinted) slot.tinted = std::make_shared<engine::Material>();
        // Copied again each time so that changes to the shared material show through.
        *slot.tinted = slot.base ? *slot.base : engine::Material();
        if (target == Property::Color) {
            slot.tinted->SetColor(*block);
        } else {
            // Emission has no alpha: an override of {1, 0.5, 0, 0.3} glows as {1, 0.5, 0}, and
            // RegetDefaultColor reads an emission back with alpha 1.
            slot.tinted->SetEmission({block->r, block->g, block->b});
        }
        materials.push_back(slot.tinted);
    }
    // Undoes the minimum of one slot: a renderer that had no materials gets an empty list back,
    // not a list holding one null.
    if (materials.size() == 1 && !materials[0]) materials.clear();
    renderer.SetSharedMaterials(std::move(materials));
}

void RendererColorChanger::ApplyAll() {
    for (std::size_t i = 0; i < rends.size(); ++i) {
        if (engine::Renderer* r = rends[i].Get()) Apply(i, *r);
    }
}

void RendererColorChanger::SetColor(glm::vec4 color) {
    // RegetDefaultColor leaves CurrentColor equal to defaultColor, so SetDefaultColor straight
    // after it ends here and no override or material copy is made.
    if (color == CurrentColor) return;
    block = color;
    CurrentColor = color;
    ApplyAll();
}

void RendererColorChanger::SetMaterial(std::shared_ptr<engine::Material> material) {
    for (std::size_t i = 0; i < rends.size(); ++i) {
        engine::Renderer* r = rends[i].Get();
        if (!r) continue;
        std::vector<Slot>& slots = SlotsOf(i, *r);
        const bool whole = i >= indexes.size() || indexes[i].Indexes.empty();
        if (whole) {
            for (Slot& slot : slots) slot = Slot{material, nullptr, false};
        } else {
            for (int k : indexes[i].Indexes) {
                if (k < 0) continue;
                // An index past the end adds slots with a null base in between: index 3 on a
                // renderer with two slots makes four, and slot 2 stays null.
                if (static_cast<std::size_t>(k) >= slots.size()) slots.resize(static_cast<std::size_t>(k) + 1);
                slots[static_cast<std::size_t>(k)] = Slot{material, nullptr, false};
            }
        }
        // The slots as set, then the override on top.
        std::vector<std::shared_ptr<engine::Material>> given;
        for (const Slot& slot : slots) given.push_back(slot.base);
        // Needed before Apply, whose SlotsOf call reads the renderer again. If slot 0 went from A
        // to B while the renderer still held A, A would look like a material set from outside and
        // replace B.
        r->SetSharedMaterials(std::move(given));
        Apply(i, *r);
    }
}

void RendererColorChanger::SetShader(const MaterialShader& shader) {
    for (std::size_t i = 0; i < rends.size(); ++i) {
        engine::Renderer* r = rends[i].Get();
        if (!r) continue;
        std::vector<Slot>& slots = SlotsOf(i, *r);
        std::vector<std::shared_ptr<engine::Material>> given;
        for (Slot& slot : slots) {
            // The base may be shared with other renderers, so the first shader change clones it.
            // Later changes edit that same clone until another material takes the slot.
            if (!slot.ownsBase) {
                slot.base = slot.base ? slot.base->Clone() : std::make_shared<engine::Material>();
                slot.ownsBase = true;
            }
            shader.ApplyTo(*slot.base);
            given.push_back(slot.base);
        }
        r->SetSharedMaterials(std::move(given));
        Apply(i, *r);
    }
}

void RendererColorChanger::RegetDefaultColor() {
    engine::Renderer* first = rends.empty() ? nullptr : rends[0].Get();
    // With no first renderer the three defaults keep their earlier values, and an active override
    // stays.
    if (!first) return;
    const std::vector<Slot>& slots = SlotsOf(0, *first);
    const engine::Material fallback;
    const engine::Material& m = slots[0].base ? *slots[0].base : fallback;
    defaultColor = Target() == Property::Emission ? glm::vec4(m.Emission(), 1.0f) : m.Color();
    CurrentColor = defaultColor;
    defaultShader = MaterialShader::Of(m);
    // The override goes too, so that CurrentColor is the colour shown.
    if (block) {
        // Cleared before ApplyAll, because Apply tints for as long as block holds a value.
        block.reset();
        ApplyAll();
    }
}

}  // namespace QuillonUtilities
