/*
 * Stores template functions in a map sorted by name, the last registration winning.
 */
#include "engine/core/template_registry.h"

#include "engine/core/log.h"

namespace engine {

void TemplateRegistry::Register(std::string name, TemplateFactory factory) {
    if (factories_.count(name)) Log::Warning("template registered again, replacing: " + name);
    factories_[std::move(name)] = std::move(factory);
}

bool TemplateRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

// Null for an unknown name. The pointer stays good while other names are added, since map entries
// do not move; registering the same name again changes the function behind it.
const TemplateFactory* TemplateRegistry::Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories_) out.push_back(name);
    return out;
}

}  // namespace engine
