/*
 * Keeps typed values in a map and mirrors them to one JSON file. The constructor that takes a
 * folder loads the file, the setters go through Put and the typed getters through Find, and dirty_
 * carries the news of a change to Flush, which returns at once without it. Loading is tolerant: an
 * unusable file or a bad entry costs log lines and stored values, not the start. The pointer to
 * the installed store and the fallback's warning flag are shared by the whole process without a
 * lock.
 */
#include "engine/platform/preference_store.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/json_file.h"

namespace engine {
namespace {

using nlohmann::json;

// Not owned. Installation sets and restores it, and a store that dies while installed clears it.
PreferenceStore* installed = nullptr;
bool warnedFallback = false;

// JSON numbers cannot hold NaN or the infinities; they are kept as these texts.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";

json FloatToJson(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kNegativeInfinity;
    // float -> double is exact and the double is written so it reads back exactly.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<float>::infinity();
        if (text == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // 1e39 is a fine double but past the largest float, about 3.4e38; converting it would be
    // undefined behaviour, so it is refused.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<std::int32_t> IntFromJson(const json& value) {
    // Unsigned has to be tested first, because is_number_integer() is true for unsigned numbers
    // too. Read as int64, 18446744073709551615 would turn into -1 and pass the range check below.
    // A number written as 5.0 is a float to the parser and matches neither branch.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (value.is_number_integer()) {
        auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

// Same entry, bit for bit: setting NaN over NaN changes nothing, 0 over -0 does.
template <class V>
bool SameValue(const V& a, const V& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // With == a NaN would differ from itself and mark the store changed at every set, while a
        // change from 0 to -0 would go unnoticed.
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}


}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / kFileName) {
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (installed == this) {
        Log::Warning("the installed preference store was destroyed before its installation ended");
        // Installed() would otherwise return a reference to a dead object; now it turns to the
        // fallback store.
        installed = nullptr;
    }
    Flush();
}

void PreferenceStore::Put(std::string_view key, Value value) {
    // A new value may be read with a wrong type again, and that is worth a new warning.
    if (auto warned = wrongTypeWarned_.find(key); warned != wrongTypeWarned_.end()) wrongTypeWarned_.erase(warned);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        // Storing 5 over 5 ends here with dirty_ untouched, so setting the same value every frame
        // causes no write. 5.0f over 5 has another type index and counts as a change.
        return;
    }
    dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// The pointer leads into entries_ and holds only until that entry is overwritten or erased, so the
// getters copy from it at once. Null stands for both an absent key and a wrong type.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    // Each key has one type; another one is an edited or damaged save. Said once per key.
    if (wrongTypeWarned_.insert(it->first).second) {
        // The order must follow the alternatives of Value, since index() picks the text: an
        // integer read as a string gives index 0 against 2, "an integer" where "a text" is read.
        static constexpr const char* kTypes[] = {"an integer", "a float", "a text"};
        Log::Warning("stored value \"" + Excerpt(key) + "\" holds " + kTypes[it->second.index()] + " where " +
                     kTypes[Value(T{}).index()] + " is read; the default is used");
    }
    return nullptr;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* v = Find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PreferenceStore::Delete(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

json PreferenceStore::ToJson() const {
    json doc = json::object();
    for (const auto& [key, value] : entries_) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            // The JSON library takes a list of pairs that each start with a string as an object,
            // so the inner pair becomes {"int": 5} and not an array.
            doc[key] = {{"int", *i}};
        } else if (const auto* f = std::get_if<float>(&value)) {
            doc[key] = {{"float", FloatToJson(*f)}};
        } else {
            doc[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    return doc;
}

bool PreferenceStore::Flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        // A store in memory has nowhere to write, so a flush just counts the changes as settled.
        dirty_ = false;
        return true;
    }
    // Text that is not UTF-8 cannot go into JSON as it is; the broken bytes are written as U+FFFD.
    std::string text = ToJson().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    // The write is not tried when the folder cannot be made; `error` is then still empty and the
    // log line leaves the reason out.
    bool ok = EnsureFolder(file_.parent_path()) && WriteFileAtomically(file_, text, &error);
    if (!ok) {
        if (!writeFailing_) {
            Log::Error("cannot write preference file " + file_.string() + (error.empty() ? "" : ": " + error) +
                       "; the values are kept in memory and written at the next flush");
        }
        // dirty_ stays set, which is what makes the next flush try again. This flag limits the log
        // to one error per run of failures, as flushes may come every frame.
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_) Log::Info("preference file " + file_.string() + " written again");
    writeFailing_ = false;
    dirty_ = false;
    return true;
}

void PreferenceStore::Load() {
    JsonFileRead read = ReadJsonFile(file_);
    // A first run: nothing is logged, and dirty_ stays false, so no file appears until a value is
    // set.
    if (read.status == FileReadStatus::Missing) return;

    // Failed reads and bad JSON both arrive with an error text. A text such as [1] parses well and
    // needs the check below to be refused.
    std::string problem = read.error;
    if (read.Ok() && !read.value->is_object()) problem = "it does not hold a JSON object";
    if (!problem.empty()) {
        std::string moveError;
        auto aside = MoveAside(file_, &moveError);
        if (aside) {
            Log::Error("preference file " + file_.string() + " cannot be used (" + problem + "); moved it to " +
                       aside->string() + " and started with no stored values");
        } else {
            Log::Error("preference file " + file_.string() + " cannot be used (" + problem +
                       ") nor moved aside (" + moveError + "); started with no stored values");
        }
        return;
    }
    for (const std::string& key : read.duplicateKeys) {
        Log::Warning("preference file " + file_.string() + ": the entry \"" + key + "\" is given twice; the last one is kept");
    }
    const json& doc = *read.value;

    bool dropped = false;
    for (const auto& [key, entry] : doc.items()) {
        std::optional<Value> value;
        // Exactly one member is allowed, so {"int": 5, "float": 1} is dropped rather than guessed
        // at. A payload that does not fit its type, such as {"int": 5.5}, leaves `value` empty and
        // is dropped too.
        if (entry.is_object() && entry.size() == 1) {
            auto member = entry.begin();
            const std::string& type = member.key();
            const json& payload = member.value();
            if (type == "int") {
                if (auto i = IntFromJson(payload)) value = *i;
            } else if (type == "float") {
                if (auto f = FloatFromJson(payload)) value = *f;
            } else if (type == "string" && payload.is_string()) {
                value = payload.get<std::string>();
            }
        }
        if (value) {
            entries_.emplace(key, std::move(*value));
        } else {
            Log::Warning("preference file " + file_.string() + ": dropped entry \"" + Excerpt(key) +
                         "\", which is not a typed value: " + JsonExcerpt(entry));
            dropped = true;
        }
    }
    if (dropped) {
        // Keep the original for a look later and write the readable entries back at once.
        if (auto aside = MoveAside(file_)) Log::Warning("preference file " + file_.string() + ": the original is kept as " + aside->string());
        // The entries were put into the map without Put, so the flag must be set by hand or Flush
        // would do nothing. Moving the original comes first because the flush writes to the same
        // path.
        dirty_ = true;
        Flush();
    }
}

PreferenceStore& PreferenceStore::Installed() {
    if (installed) return *installed;
    // One store for the rest of the run: values set without an installation are seen by later
    // calls without one, but are not carried over to a store installed afterwards.
    static PreferenceStore fallback;
    if (!warnedFallback) {
        Log::Warning("no preference store is installed; stored values are kept in memory only");
        warnedFallback = true;
    }
    return fallback;
}

// previous_ takes the old pointer before the body replaces it, which lets installations nest: with
// A and then B installed, ending B brings A back.
PreferenceStore::Installation::Installation(PreferenceStore& store) : store_(&store), previous_(installed) {
    installed = store_;
}

PreferenceStore::Installation::~Installation() {
    // If another store has become the current one meanwhile, it is left in place.
    if (installed == store_) installed = previous_;
    // A use after this point without a store is a new mistake worth its own warning.
    warnedFallback = false;
}

}  // namespace engine
