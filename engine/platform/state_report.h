#pragma once
// The run's state as JSON, for the headless runner and tools. Modules add named sections; each
// section is computed when the report is built, so it shows the state at that moment.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class StateReport {
public:
    using Section = std::function<nlohmann::json()>;
    // A later section with the same name replaces the earlier one.
    void AddSection(std::string name, Section section);
    void RemoveSection(const std::string& name);
    nlohmann::json Build() const;

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace engine
