#pragma once
// Where the framework keeps its small records (the user data, the achievements, the attribution
// log): a text per key. The run's default is the enciphered preferences once they exist; until
// then the stand-in keeps them in the preference store, in the clear, and says so in its name.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VedazEvarav::User {

struct RecordStore {
    std::function<std::optional<std::string>(std::string_view key)> load;
    std::function<void(std::string_view key, const std::string& text)> save;
    std::function<void(std::string_view key)> erase;
};

// The installed preference store, written at once.
RecordStore PlainPrefsRecordStoreStandIn();

}  // namespace VedazEvarav::User
