#pragma once
// The designer's object templates as the stage files see them: each registered name with the
// kind of object it makes, how many sockets it holds, and the placement parameters it takes. The
// loader checks stage files against it before anything is built; RegisterInto hands the factories
// to a scene's template registry.
//
//   StageTemplateCatalog catalog;
//   catalog.Register("WallOutlet", StageTemplateKind::Socket, [](engine::GameObject& root) { ... }, 1);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template_registry.h"
#include "game/stage/placement_params.h"
#include "game/stage/stage_ranges.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

enum class StageTemplateKind {
    Device,  // carries a NoBatteryObject and its cable
    Plug,    // carries a Plug
    HookUp,  // carries a HookUpObject
    Socket,  // carries socketCount PlugSocket components (itself or its children)
    Other,   // carries a StageObject
    Floor,   // the floor under a stage
    Skin,    // a skin part (background, phone body, pin, hole)
    Part,    // made by the game or by another object (effects, pooled objects); no stage file places it
};

std::string_view ToString(StageTemplateKind kind);

struct ParamDeclaration {
    std::string name;
    ParamType type = ParamType::Number;
    // What a number (or each part of a vector) must lie in.
    NumberRange range = stage_ranges::kAnyNumber;
};

struct StageTemplate {
    std::string name;
    StageTemplateKind kind = StageTemplateKind::Other;
    int socketCount = 0;
    std::vector<ParamDeclaration> params;
    engine::TemplateFactory factory;
    // Applies a placement's parameters to the object the factory made; none when it takes none.
    std::function<void(engine::GameObject&, const PlacementParams&)> applyParams;
};

class StageTemplateCatalog {
public:
    // A name registered twice keeps the later template (and logs it).
    void Register(StageTemplate entry);
    // A template without placement parameters.
    void Register(std::string name, StageTemplateKind kind, engine::TemplateFactory factory, int socketCount = 0);
    const StageTemplate* Find(std::string_view name) const;
    const std::vector<StageTemplate>& All() const { return entries_; }
    // Every template's factory into the scene's registry, under its name.
    void RegisterInto(engine::Scene& scene) const;

private:
    std::vector<StageTemplate> entries_;
};
