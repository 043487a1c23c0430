/*
 * Keeps the templates in one list in registration order, each name at most once. Both Register
 * forms end in the same replace-or-append step, and lookups scan the list. RegisterInto hands over
 * only what is present when it is called, so registration comes first.
 */
#include "game/stage/stage_template_catalog.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

std::string_view ToString(StageTemplateKind kind) {
    switch (kind) {
        case StageTemplateKind::Device: return "device";
        case StageTemplateKind::Plug: return "plug";
        case StageTemplateKind::HookUp: return "hook-up point";
        case StageTemplateKind::Socket: return "socket";
        case StageTemplateKind::Other: return "stage object";
        case StageTemplateKind::Floor: return "floor";
        case StageTemplateKind::Skin: return "skin";
        case StageTemplateKind::Part: return "part";
    }
    return "?";
}

void StageTemplateCatalog::Register(StageTemplate entry) {
    for (StageTemplate& existing : entries_) {
        if (existing.name == entry.name) {
            // Logged before the move below, which may empty entry.name.
            engine::Log::Warning("stage template registered again, replacing: " + entry.name);
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void StageTemplateCatalog::Register(std::string name, StageTemplateKind kind, engine::TemplateFactory factory, int socketCount) {
    StageTemplate entry;
    entry.name = std::move(name);
    entry.kind = kind;
    entry.socketCount = socketCount;
    entry.factory = std::move(factory);
    Register(std::move(entry));
}

// The pointer leads into the vector: a later Register that appends may leave it dangling, and one
// that replaces this name changes what it shows.
const StageTemplate* StageTemplateCatalog::Find(std::string_view name) const {
    for (const StageTemplate& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

void StageTemplateCatalog::RegisterInto(engine::Scene& scene) const {
    for (const StageTemplate& entry : entries_) {
        // A template without a factory stays findable here but is not passed to the scene.
        if (entry.factory) scene.Templates().Register(entry.name, entry.factory);
    }
}
