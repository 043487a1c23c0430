#pragma once
// Reads the fields of one settings file into a settings object. The object names each field it
// wants; the reader checks the type, logs a line naming the file and the field when the value is
// of the wrong type or out of range, and then leaves that field at its default. Missing fields keep
// their defaults silently, so a file may give only what differs.
//
//   struct AdSettings {
//       int interval = 30;
//       std::vector<std::string> placements;
//       void Read(engine::SettingsReader& r) { r.Field("interval", interval); r.Field("placements", placements); }
//   };
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SettingsReader;

// A record read from a settings object: it has `void Read(SettingsReader&)`.
template <class T>
concept ReadableSettings = std::default_initializable<T> && requires(T& t, SettingsReader& r) { t.Read(r); };

class SettingsReader {
public:
    // `object` (a JSON object) must outlive the reader; `file` names the file in log lines.
    SettingsReader(const nlohmann::json& object, std::string file);
    SettingsReader(const SettingsReader&) = delete;
    SettingsReader& operator=(const SettingsReader&) = delete;

    void Field(std::string_view name, int& out);
    void Field(std::string_view name, std::int64_t& out);
    void Field(std::string_view name, float& out);
    void Field(std::string_view name, double& out);
    void Field(std::string_view name, bool& out);
    void Field(std::string_view name, std::string& out);
    // A list is taken whole or not at all: one bad element keeps the default list.
    void Field(std::string_view name, std::vector<int>& out);
    void Field(std::string_view name, std::vector<float>& out);
    void Field(std::string_view name, std::vector<double>& out);
    void Field(std::string_view name, std::vector<bool>& out);
    void Field(std::string_view name, std::vector<std::string>& out);

    // A nested object; its own bad fields keep their defaults.
    template <ReadableSettings U>
    void Field(std::string_view name, U& out) {
        Nested(name, [&out](SettingsReader& r) { out.Read(r); });
    }
    // A list of nested objects; an element that is not an object keeps the default list.
    template <ReadableSettings U>
    void Field(std::string_view name, std::vector<U>& out) {
        std::vector<U> items;
        bool ok = NestedList(name, [&items](SettingsReader& r) {
            U item{};
            item.Read(r);
            items.push_back(std::move(item));
        });
        if (ok) out = std::move(items);
    }
    // An enumeration written by name, e.g. r.Field("mode", mode, {{"Linear", FogMode::Linear}, ...}).
    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::vector<std::string_view> known;
        for (const auto& entry : names) known.push_back(entry.first);
        int index = EnumIndex(name, known);
        if (index >= 0) out = (names.begin() + index)->second;
    }

    // Logs a warning for each field of the object that no Field call asked for: usually a typo.
    // Nested objects report theirs on their own.
    void ReportUnknownFields();
    // True when some field (here or in a nested object) was bad.
    bool HadErrors() const { return *errors_ > 0; }

private:
    SettingsReader(const nlohmann::json& object, std::string file, std::string prefix, int* errors);

    const nlohmann::json* Take(std::string_view name);
    void Bad(std::string_view name, const std::string& why);
    template <class T, class Convert>
    void Scalar(std::string_view name, T& out, Convert convert);
    template <class T, class Convert>
    void List(std::string_view name, std::vector<T>& out, Convert convert);
    bool Nested(std::string_view name, const std::function<void(SettingsReader&)>& read);
    bool NestedList(std::string_view name, const std::function<void(SettingsReader&)>& readElement);
    int EnumIndex(std::string_view name, const std::vector<std::string_view>& known);

    const nlohmann::json* object_;
    std::string file_;
    std::string prefix_;  // "ads." inside the field "ads", "levels[2]." inside an element
    std::set<std::string, std::less<>> asked_;
    int ownErrors_ = 0;
    int* errors_;
};

}  // namespace engine
