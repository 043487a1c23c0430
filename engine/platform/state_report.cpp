/*
 * Keeps named callbacks and runs them on Build() to fill one JSON object. Adding removes any
 * section of the same name first, so names stay unique.
 */
#include "engine/platform/state_report.h"

#include <algorithm>

namespace engine {

void StateReport::AddSection(std::string name, Section section) {
    RemoveSection(name);
    sections_.emplace_back(std::move(name), std::move(section));
}

void StateReport::RemoveSection(const std::string& name) {
    std::erase_if(sections_, [&](const auto& s) { return s.first == name; });
}

nlohmann::json StateReport::Build() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, section] : sections_) out[name] = section();
    return out;
}

}  // namespace engine
