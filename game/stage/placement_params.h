#pragma once
// Optional parameters of one placement in a stage file ("params": {"size": [4, 2, 0.5]}): each
// template declares the parameters it takes and their types, the loader checks them, and the
// template applies them to the object it made.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec3.hpp>

enum class ParamType { Number, Bool, Text, Vector };

using ParamValue = std::variant<float, bool, std::string, glm::vec3>;

class PlacementParams {
public:
    void Set(std::string name, ParamValue value) { values_[std::move(name)] = std::move(value); }
    bool Empty() const { return values_.empty(); }
    const std::map<std::string, ParamValue, std::less<>>& All() const { return values_; }

    // The value when it is given with this type; the default otherwise.
    float Number(std::string_view name, float fallback) const { return Get<float>(name).value_or(fallback); }
    bool Flag(std::string_view name, bool fallback) const { return Get<bool>(name).value_or(fallback); }
    std::string Text(std::string_view name, std::string fallback) const { return Get<std::string>(name).value_or(std::move(fallback)); }
    glm::vec3 Vector(std::string_view name, glm::vec3 fallback) const { return Get<glm::vec3>(name).value_or(fallback); }

private:
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        auto it = values_.find(name);
        if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    }
    std::map<std::string, ParamValue, std::less<>> values_;
};
