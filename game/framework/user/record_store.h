#pragma once
// Where the framework keeps its small records (the user data, the achievements, the attribution
// log): a text per key. The run's store is the enciphered preferences (EncryptedRecords: a record
// of an earlier build kept in the clear is moved in once; one that does not decipher is moved
// aside); tests give their own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VedazEvarav::User {

struct RecordStore {
    std::function<std::optional<std::string>(std::string_view key)> load;
    std::function<void(std::string_view key, const std::string& text)> save;
    std::function<void(std::string_view key)> erase;
    // A record its reader cannot use: kept out of the way (logged with `why`) before a new one is
    // saved over it. None: the record is simply replaced.
    std::function<void(std::string_view key, std::string_view why)> moveAside;
};

// The installed preference store, enciphered and written at once.
RecordStore EncryptedRecordStore();

}  // namespace VedazEvarav::User
