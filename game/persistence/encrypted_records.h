#pragma once
// The framework's small records (a text per key: the ad counters, the user data, the achievements,
// the attribution log) in the enciphered preferences, written to disk at every save.
//
// Saves of earlier builds kept some of these records in the clear under the same plain key. Load
// finds such an entry once, enciphers it in its place and drops the plain one in a single write of
// the preference store, so a crash leaves the old form or the new one and nothing is lost.
//
// A record that cannot be used (it does not decipher, is not text, or its reader refuses it) is
// moved aside: its stored form goes to "<save folder>/<key>.broken-<n>" with a log line naming
// the file, and the record reads as absent. Main thread only.
//
//   using VedazEvarav::IOUtility::EncryptedRecords;
//   std::optional<std::string> text = EncryptedRecords::Load("UserData");
//   if (text && !Parse(*text)) EncryptedRecords::MoveAside("UserData", "it is not a user record");
//   EncryptedRecords::Save("UserData", json);
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VedazEvarav::IOUtility {

class EncryptedRecords {
public:
    EncryptedRecords() = delete;

    // The record's text; none when there is none or it was unusable (then moved aside).
    static std::optional<std::string> Load(std::string_view key);
    // True when the preference file now holds it.
    static bool Save(std::string_view key, std::string_view text);
    static void Delete(std::string_view key);
    // Moves the stored record out of the store (see above); `why` goes into the log line. The file
    // written, or none when there was nothing to move or no save folder (the entry is dropped then).
    static std::optional<std::filesystem::path> MoveAside(std::string_view key, std::string_view why);
};

}  // namespace VedazEvarav::IOUtility
