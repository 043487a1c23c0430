#pragma once
// Records read from remote values that hold JSON. A record derives from RemoteConfigJson and has a
// nlohmann `from_json`; the manager fills in the text it was read from and the key.
//
//   struct Reengagement : RemoteConfigJson { std::vector<Notice> notices; };
//   void from_json(const nlohmann::json& j, Reengagement& r) { j.at("notices").get_to(r.notices); }
//   auto r = manager.GetJson("reengagement", Reengagement{});
#include <filesystem>
#include <optional>
#include <string>

namespace VedazEvarav::RemoteConfig {

struct RemoteConfigJson {
    std::string Json;
    std::string ConfigKey;
};

// How a resource type is loaded from a file under the content folder, for GetResource:
//   template <> struct ResourceLoader<Palette> {
//       static std::optional<Palette> Load(const std::filesystem::path& file);
//   };
template <class T>
struct ResourceLoader;

}  // namespace VedazEvarav::RemoteConfig
