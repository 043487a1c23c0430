/*
 * Reads the JSON files of the stage folder into one StageContent and gathers problems as errors
 * instead of stopping at the first. LoadStageContent runs the loaders in order of dependency:
 * stages, packs that name stages, patterns that name packs, the generator that orders the
 * patterns, then challenges that name stages. Each file gets its own FileChecker, which puts the
 * file's name on its errors and appends them to one list shared by the whole load. Loaders may
 * leave half-filled records after an error, because the content is handed out only if that list is
 * still empty at the end.
 */
#include "game/stage/stage_file_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/platform/json_file.h"
#include "game/persistence/stored_keys.h"
#include "game/stage/stage_ranges.h"
#include "game/stage/stage_table.h"

namespace fs = std::filesystem;
using nlohmann::json;

// A field error reads like "stages/a.json: objectData[2].Plug: is missing"; an error about the
// file as a whole has an empty entry and reads "stages/a.json: is missing".
std::string StageLoadError::Text() const {
    std::string text = file;
    if (!entry.empty()) text += ": " + entry;
    return text + ": " + message;
}

// One line per error, each ended by a newline, so the text is empty when nothing went wrong.
std::string StageLoadResult::ErrorText() const {
    std::string text;
    for (const StageLoadError& e : errors) text += e.Text() + "\n";
    return text;
}

// Scans from the front and returns a shared pointer to the record itself, so packs and challenges
// that name the same stage share one object. Null when no stage has the id.
std::shared_ptr<const StageData> StageContent::FindStage(std::string_view id) const {
    for (const auto& stage : stages) {
        if (stage->id == id) return stage;
    }
    return nullptr;
}

// The pointer leads into the stagePatterns vector, so it must not be kept while patterns are added
// or after the content is gone. Null when no pattern has the id.
const StagePattern* StageContent::FindPattern(std::string_view id) const {
    for (const StagePattern& pattern : stagePatterns) {
        if (pattern.ID == id) return &pattern;
    }
    return nullptr;
}

namespace {

// Stage files are small; anything this big is not one.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Builds the dotted path shown in errors: "objectData[0]" and "Plug" give "objectData[0].Plug",
// while an empty prefix, used for top-level fields, gives just "memo".
std::string Join(const std::string& prefix, std::string_view key) { return prefix.empty() ? std::string(key) : prefix + "." + std::string(key); }
// Indexes count from zero as in the file: "Stages" and 2 give "Stages[2]", the third element.
std::string At(const std::string& prefix, std::size_t index) { return prefix + "[" + std::to_string(index) + "]"; }

// Reads the fields of one file, recording an error for each bad one.
class FileChecker {
public:
    // Keeps a reference to the caller's list, which must outlive the checker.
    FileChecker(std::string file, std::vector<StageLoadError>& errors) : file_(std::move(file)), errors_(errors) {}

    // Messages are worded to follow the entry's name, as in "memo: must be a text". An empty entry
    // means the file itself.
    void Error(const std::string& entry, std::string message) { errors_.push_back({file_, entry, std::move(message)}); }
    // Counts the errors of the files read earlier too, since the list is shared. To learn whether
    // one file is in order, take the count before reading its fields and compare afterwards.
    std::size_t ErrorCount() const { return errors_.size(); }
    const std::string& File() const { return file_; }

    // `value` must be an object whose keys are all in `allowed`.
    bool Object(const json& value, const std::string& entry, std::initializer_list<std::string_view> allowed) {
        if (!value.is_object()) {
            Error(entry, "must be an object");
            return false;
        }
        // An unknown key gives false but does not end the scan, so each misspelt field is
        // reported. The stage readers ignore this result and go on with the known fields, while
        // the pack, pattern, generator and challenge loaders skip the rest of the file.
        bool ok = true;
        for (const auto& [key, v] : value.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                Error(Join(entry, key), "is not a known field");
                ok = false;
            }
        }
        return ok;
    }

    // The pointer leads into `object` and lives no longer than it. An absent optional field gives
    // null without an error; a field written as JSON null counts as present and then fails the
    // caller's type check.
    const json* Member(const json& object, const std::string& prefix, std::string_view key, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(Join(prefix, key), "is missing");
            return nullptr;
        }
        return &*it;
    }

    // Leaves `out` alone when the field is absent or wrong, so the default set in the record's
    // struct stands. The other readers keep to this as well.
    void Bool(const json& object, const std::string& prefix, std::string_view key, bool& out) {
        const json* v = Member(object, prefix, key, false);
        if (!v) return;
        if (!v->is_boolean()) return Error(Join(prefix, key), "must be true or false");
        out = v->get<bool>();
    }

    // A number within `range`; every numeric field of a stage file is read through this or Vector.
    bool Float(const json& object, const std::string& prefix, std::string_view key, float& out, const NumberRange& range, bool required = false) {
        const json* v = Member(object, prefix, key, required);
        // An absent optional field counts as success with the default kept; an absent required one
        // is a failure that Member has already reported.
        if (!v) return !required;
        const std::optional<float> f = RangedFloat(*v, Join(prefix, key), range);
        if (!f) return false;
        out = *f;
        return true;
    }

    bool Int(const json& object, const std::string& prefix, std::string_view key, int& out, bool required) {
        const json* v = Member(object, prefix, key, required);
        if (!v) return !required;
        // A number written with a fraction or exponent is a float to the JSON library, so 3.0 is
        // refused here although its value is whole.
        if (!v->is_number_integer()) {
            Error(Join(prefix, key), "must be a whole number");
            return false;
        }
        const auto n = v->get<std::int64_t>();
        // Large unsigned numbers must be caught before the signed test below, because reading them
        // as a signed 64-bit number wraps: 18446744073709551615 would become -1 and pass as an
        // int.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Error(Join(prefix, key), "is out of range");
            return false;
        }
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            Error(Join(prefix, key), "is out of range");
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    // Empty text is accepted; a caller that needs content, such as the pattern ID, tests for that
    // itself.
    bool String(const json& object, const std::string& prefix, std::string_view key, std::string& out, bool required = false) {
        const json* v = Member(object, prefix, key, required);
        if (!v) return !required;
        if (!v->is_string()) {
            Error(Join(prefix, key), "must be a text");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }

    // [x, y, z], each part within `range`.
    bool Vector(const json& object, const std::string& prefix, std::string_view key, glm::vec3& out, const NumberRange& range, bool required = false) {
        const json* v = Member(object, prefix, key, required);
        if (!v) return !required;
        const std::optional<glm::vec3> vec = RangedVec3(*v, Join(prefix, key), range);
        if (!vec) return false;
        out = *vec;
        return true;
    }

    // Enum fields are optional in every file. `names` serves only the error message; ParseEnum
    // alone decides which texts are accepted.
    template <class E>
    void Enum(const json& object, const std::string& prefix, std::string_view key, E& out, std::string_view names) {
        const json* v = Member(object, prefix, key, false);
        if (!v) return;
        // The type is tested first because get<std::string>() throws on a value that is not text.
        // A number or list thus ends as "no value" and gets the same error as an unknown name.
        std::optional<E> parsed = v->is_string() ? ParseEnum<E>(v->get<std::string>()) : std::nullopt;
        if (!parsed) return Error(Join(prefix, key), "must be one of " + std::string(names) + (v->is_string() ? ", not \"" + v->get<std::string>() + "\"" : ""));
        out = *parsed;
    }

    // A template name of the catalog, of the given kind.
    const StageTemplate* Template(const json& object, const std::string& prefix, std::string_view key, StageTemplateKind kind, const StageTemplateCatalog& catalog,
                                  std::string& out) {
        // The name is required. `out` receives it even when the lookup below fails, and a null
        // return means that the error is already recorded, so callers carry on with their other
        // fields.
        if (!String(object, prefix, key, out, true)) return nullptr;
        const StageTemplate* entry = catalog.Find(out);
        if (!entry) {
            Error(Join(prefix, key), "names no template: \"" + out + "\"");
            return nullptr;
        }
        // The catalog holds all kinds under one set of names, so a known name is not enough: a
        // socket template given as "Plug" would be found but is refused here.
        if (entry->kind != kind) {
            Error(Join(prefix, key), "\"" + out + "\" is a " + std::string(ToString(entry->kind)) + " template, not a " + std::string(ToString(kind)) + " template");
            return nullptr;
        }
        return entry;
    }

    // The placement's optional "params", checked against what the template takes.
    void Params(const json& object, const std::string& prefix, const StageTemplate* entry, PlacementParams& out) {
        const json* v = Member(object, prefix, "params", false);
        if (!v) return;
        const std::string entryName = Join(prefix, "params");
        if (!v->is_object()) return Error(entryName, "must be an object");
        if (!entry) return;  // the template's own error is reported already
        for (const auto& [key, value] : v->items()) {
            const std::string& name = key;  // a lambda may not capture a structured binding (older compilers)
            const auto declared = std::find_if(entry->params.begin(), entry->params.end(), [&](const ParamDeclaration& p) { return p.name == name; });
            // A name the template does not declare is an error and not ignored, so a misspelt
            // parameter cannot quietly leave the template on its default. The loop goes on to
            // check the remaining ones.
            if (declared == entry->params.end()) {
                Error(Join(entryName, key), "is not a parameter of the template \"" + entry->name + "\"");
                continue;
            }
            // Each case stores the type that the matching PlacementParams reader asks for: Number
            // a float, Bool a bool, Text a string, Vector a vec3. With another type stored, the
            // reader would find the name but return its fallback. A value that fails its check is
            // not stored.
            switch (declared->type) {
                case ParamType::Number:
                    if (auto f = RangedFloat(value, Join(entryName, key), declared->range)) out.Set(key, *f);
                    break;
                case ParamType::Bool:
                    if (value.is_boolean()) out.Set(key, value.get<bool>());
                    else Error(Join(entryName, key), "must be true or false");
                    break;
                case ParamType::Text:
                    if (value.is_string()) out.Set(key, value.get<std::string>());
                    else Error(Join(entryName, key), "must be a text");
                    break;
                case ParamType::Vector:
                    if (auto vec = RangedVec3(value, Join(entryName, key), declared->range)) out.Set(key, *vec);
                    break;
            }
        }
    }

    // A list of ids, each one of `known`.
    std::vector<std::string> IdList(const json& object, const std::string& prefix, std::string_view key, const std::set<std::string, std::less<>>& known,
                                    std::string_view what) {
        // Holds the accepted names in the file's order, with repeats kept. In ["a", 5, "b"] the
        // second element is reported and the result is a, b. Since each returned name is in
        // `known`, callers can look it up without testing for null.
        std::vector<std::string> out;
        const json* v = Member(object, prefix, key, true);
        if (!v) return out;
        if (!v->is_array()) {
            Error(Join(prefix, key), "must be a list of " + std::string(what) + " names");
            return out;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& item = (*v)[i];
            const std::string entry = At(Join(prefix, key), i);
            if (!item.is_string()) {
                Error(entry, "must be a " + std::string(what) + " name");
                continue;
            }
            const std::string name = item.get<std::string>();
            if (!known.count(name)) {
                Error(entry, "names no " + std::string(what) + ": \"" + name + "\"");
                continue;
            }
            out.push_back(name);
        }
        return out;
    }

private:
    // The number, or none with an error naming `entry`.
    std::optional<float> RangedFloat(const json& v, const std::string& entry, const NumberRange& range) {
        // Two separate errors are possible: a value that is no usable number, and a number outside
        // the range. The second quotes the value as written in the file next to the rule it
        // breaks.
        const std::optional<float> f = FiniteFloat(v);
        if (!f) {
            Error(entry, "must be a finite number");
            return std::nullopt;
        }
        if (!range.Contains(*f)) {
            Error(entry, range.Rule() + ", not " + engine::JsonExcerpt(v));
            return std::nullopt;
        }
        return f;
    }
    std::optional<glm::vec3> RangedVec3(const json& v, const std::string& entry, const NumberRange& range) {
        const std::optional<glm::vec3> vec = Vec3(v);
        if (!vec) {
            Error(entry, "must be [x, y, z] of three finite numbers");
            return std::nullopt;
        }
        // Goes through all three parts before giving up, so a position whose y and z are both out
        // of range yields two errors, at [1] and [2].
        bool ok = true;
        for (std::size_t i = 0; i < 3; ++i) {
            if (range.Contains((*vec)[static_cast<int>(i)])) continue;
            Error(At(entry, i), range.Rule() + ", not " + engine::JsonExcerpt(v[i]));
            ok = false;
        }
        return ok ? vec : std::nullopt;
    }
    static std::optional<float> FiniteFloat(const json& v) {
        if (!v.is_number()) return std::nullopt;
        // Read as a double so that the size can be tested before narrowing. 1e39 is finite as a
        // double but above the largest float, about 3.4e38, and converting it would be undefined.
        // Whole numbers are accepted too.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    static std::optional<glm::vec3> Vec3(const json& v) {
        // A shorter or longer list is refused as a whole, not padded or cut, and one part that is
        // not a number makes the entire vector fail.
        if (!v.is_array() || v.size() != 3) return std::nullopt;
        glm::vec3 out;
        for (int i = 0; i < 3; ++i) {
            std::optional<float> f = FiniteFloat(v[static_cast<std::size_t>(i)]);
            if (!f) return std::nullopt;
            out[i] = *f;
        }
        return out;
    }

    std::string file_;
    std::vector<StageLoadError>& errors_;
};

// These lists are only shown in error messages. When an enum gains a value, its name has to be
// added here by hand or the message will leave it out.
constexpr std::string_view kPhoneColors = "Blue, Yellow, Green, Purple, Pink, Gray";
constexpr std::string_view kFloorColors = "Blue, Pink, Orange, Purple, Green, DarkPurple";
constexpr std::string_view kDirections = "Left, Right, Up, Down, Foward, Back, Center";
constexpr std::string_view kTutorials = "None, First, Fan, RemovePlug";

std::optional<json> ReadJsonFile(const fs::path& path, FileChecker& check) {
    // The size limit goes along with the read, so a file above 1 MiB (1 << 20 bytes) counts as a
    // failed read.
    engine::JsonFileRead read = engine::ReadJsonFile(path, kMaxFileBytes);
    // Files found by listing a folder normally exist, so this mostly concerns
    // stage_generator.json, which is opened by its fixed name and is thereby required.
    if (read.status == engine::FileReadStatus::Missing) {
        check.Error("", "is missing");
        return std::nullopt;
    }
    if (!read.Ok()) {
        // Status Ok without Ok() means that the file could be read but its content was not
        // accepted. That error text needs "is " in front to complete the sentence; a read error
        // already stands on its own.
        check.Error("", read.status == engine::FileReadStatus::Ok ? "is " + read.error : read.error);
        return std::nullopt;
    }
    // Repeated keys are only logged. They do not enter the error list, so the load can still
    // succeed.
    for (const std::string& key : read.duplicateKeys) {
        engine::Log::Warning(check.File() + ": " + key + " is given twice; the last one is kept");
    }
    // A member of a local variable is not moved implicitly on return; without the move the whole
    // document would be copied.
    return std::move(read.value);
}

// The .json files of `folder` (the sub-folder `relative` of the stage folder), by name. What the
// file system refuses to say (a link loop, no permission) is an error naming the entry.
std::vector<fs::path> JsonFiles(const fs::path& folder, const std::string& relative, std::vector<StageLoadError>& errors) {
    std::vector<fs::path> out;
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // An absent folder is no error and gives an empty list. This must come before the test of
    // `ec`, since the library may set `ec` for a path that does not exist.
    if (status.type() == fs::file_type::not_found) return out;
    if (ec) {
        errors.push_back({relative, "", "cannot be read: " + ec.message()});
        return out;
    }
    // A plain file in the folder's place is treated like an absent folder.
    if (!fs::is_directory(status)) return out;
    fs::directory_iterator it(folder, ec);
    // Steps with increment(ec) because the ++ operator throws on failure. An error while opening
    // or stepping ends the loop with `ec` set, and it is reported after the loop; the files found
    // until then are still returned.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // The comparison respects case, so "a.JSON" is passed over without a message.
        if (path.extension() != ".json") continue;
        std::error_code fileError;
        // Uses its own error code: writing to `ec` would end the loop at the first unreadable
        // entry and report it as a failure of the whole folder.
        const fs::file_status fileStatus = it->status(fileError);
        if (fileError) {
            errors.push_back({relative + "/" + engine::ValidUtf8(path.filename().string()), "", "cannot be read: " + fileError.message()});
        } else if (fs::is_regular_file(fileStatus)) {
            // Reached only for regular files, or links to them; a folder called "x.json" is left
            // out silently.
            out.push_back(path);
        }
    }
    if (ec) errors.push_back({relative, "", "cannot be listed: " + ec.message()});
    // The order of directory iteration is unspecified. Sorting gives the same order of records and
    // errors on every machine, and decides which of two files with the same ID counts as the later
    // one.
    std::sort(out.begin(), out.end());
    return out;
}

// Returns a record even for a bad element. The caller adds it all the same, so the list keeps one
// entry per element of the file and the plug indexes checked later still count correctly.
ObjectData ReadObjectData(const json& v, const std::string& entry, FileChecker& check, const StageTemplateCatalog& catalog) {
    ObjectData d;
    check.Object(v, entry,
                 {"NoBatteryObject", "Color", "ObjectPos", "ObjectRot", "Plug", "Direction", "PlugPos", "PlugRot", "RopeLength", "CanViewFromMouse", "params"});
    // The field readers below expect an object. The result of check.Object is no substitute for
    // this test, as it is also false for a mere unknown key, after which the other fields should
    // still be checked.
    if (!v.is_object()) return d;
    // Kept for the params at the end: they belong to the device template, not to the plug, whose
    // lookup result is dropped.
    const StageTemplate* device = check.Template(v, entry, "NoBatteryObject", StageTemplateKind::Device, catalog, d.NoBatteryObject);
    check.Enum(v, entry, "Color", d.Color, kPhoneColors);
    check.Vector(v, entry, "ObjectPos", d.ObjectPos, stage_ranges::kPosition, true);
    check.Vector(v, entry, "ObjectRot", d.ObjectRot, stage_ranges::kRotation);
    check.Template(v, entry, "Plug", StageTemplateKind::Plug, catalog, d.Plug);
    check.Enum(v, entry, "Direction", d.Direction, kDirections);
    check.Vector(v, entry, "PlugPos", d.PlugPos, stage_ranges::kPosition, true);
    check.Vector(v, entry, "PlugRot", d.PlugRot, stage_ranges::kRotation);
    check.Float(v, entry, "RopeLength", d.RopeLength, stage_ranges::kRopeLength, true);
    check.Bool(v, entry, "CanViewFromMouse", d.CanViewFromMouse);
    check.Params(v, entry, device, d.params);
    return d;
}

// Works like ReadObjectData, but the cable's end names a HookUp template. Direction and
// CanViewFromMouse are not fields here and are reported as unknown.
HookUpObjectData ReadHookUpData(const json& v, const std::string& entry, FileChecker& check, const StageTemplateCatalog& catalog) {
    HookUpObjectData d;
    check.Object(v, entry, {"NoBatteryObject", "Color", "ObjectPos", "ObjectRot", "HookUpObject", "PlugPos", "PlugRot", "RopeLength", "params"});
    if (!v.is_object()) return d;
    const StageTemplate* device = check.Template(v, entry, "NoBatteryObject", StageTemplateKind::Device, catalog, d.NoBatteryObject);
    check.Enum(v, entry, "Color", d.Color, kPhoneColors);
    check.Vector(v, entry, "ObjectPos", d.ObjectPos, stage_ranges::kPosition, true);
    check.Vector(v, entry, "ObjectRot", d.ObjectRot, stage_ranges::kRotation);
    check.Template(v, entry, "HookUpObject", StageTemplateKind::HookUp, catalog, d.HookUpObject);
    check.Vector(v, entry, "PlugPos", d.PlugPos, stage_ranges::kPosition, true);
    check.Vector(v, entry, "PlugRot", d.PlugRot, stage_ranges::kRotation);
    check.Float(v, entry, "RopeLength", d.RopeLength, stage_ranges::kRopeLength, true);
    check.Params(v, entry, device, d.params);
    return d;
}

// Returns the number of sockets the placement holds once its template is expanded.
int ReadSocketData(const json& v, const std::string& entry, FileChecker& check, const StageTemplateCatalog& catalog, SocketData& d) {
    check.Object(v, entry, {"Socket", "Pos", "Rot", "params"});
    if (!v.is_object()) return 0;
    const StageTemplate* socket = check.Template(v, entry, "Socket", StageTemplateKind::Socket, catalog, d.Socket);
    check.Vector(v, entry, "Pos", d.Pos, stage_ranges::kPosition, true);
    check.Vector(v, entry, "Rot", d.Rot, stage_ranges::kRotation);
    check.Params(v, entry, socket, d.params);
    // The count comes from the template, as one placement can hold several sockets. An unknown
    // template counts none, so plugData entries that point at its sockets are reported as well, as
    // a consequence of the first error.
    return socket ? socket->socketCount : 0;
}

OtherObjectData ReadOtherData(const json& v, const std::string& entry, FileChecker& check, const StageTemplateCatalog& catalog) {
    OtherObjectData d;
    check.Object(v, entry, {"Obj", "Pos", "Rot", "params"});
    if (!v.is_object()) return d;
    const StageTemplate* obj = check.Template(v, entry, "Obj", StageTemplateKind::Other, catalog, d.Obj);
    check.Vector(v, entry, "Pos", d.Pos, stage_ranges::kPosition, true);
    check.Vector(v, entry, "Rot", d.Rot, stage_ranges::kRotation);
    check.Params(v, entry, obj, d.params);
    return d;
}

// Calls `each(element, entry)` for every element of an optional list field of at most
// kMaxListLength elements.
template <class F>
void List(const json& stage, std::string_view key, FileChecker& check, F&& each) {
    // The prefix is empty because these lists sit at the top level of a stage file. An absent list
    // is the same as an empty one.
    const json* v = check.Member(stage, "", key, false);
    if (!v) return;
    if (!v->is_array()) return check.Error(std::string(key), "must be a list");
    // A list that is too long is refused before any element is read, which gives one error instead
    // of possibly one or more per element.
    if (v->size() > stage_ranges::kMaxListLength) {
        return check.Error(std::string(key), "holds " + std::to_string(v->size()) + " entries; a stage holds at most " +
                                                 std::to_string(stage_ranges::kMaxListLength));
    }
    for (std::size_t i = 0; i < v->size(); ++i) each((*v)[i], At(std::string(key), i));
}

// The id comes from the file's name, not from its content. Devices and sockets must be read before
// plugData, whose indexes are checked against them.
std::shared_ptr<StageData> ReadStage(const json& v, std::string id, FileChecker& check, const StageTemplateCatalog& catalog) {
    auto stage = std::make_shared<StageData>();
    stage->id = std::move(id);
    check.Object(v, "",
                 {"memo", "isAvailable", "IsCoinStage", "IsBonusStage", "IsSkinTreasureBoxStage", "IsRumbaFailureHitWall", "IsRumbaFailuerEndMove", "TutorialType",
                  "objectData", "socketData", "hookUpObjectData", "otherObjectData", "plugData", "CameraDistanceZ", "FloorColor"});
    // With a top level that is no object, the stage keeps its id and defaults, and the caller
    // still adds it to the content.
    if (!v.is_object()) return stage;
    check.String(v, "", "memo", stage->memo);
    check.Bool(v, "", "isAvailable", stage->isAvailable);
    check.Bool(v, "", "IsCoinStage", stage->IsCoinStage);
    check.Bool(v, "", "IsBonusStage", stage->IsBonusStage);
    check.Bool(v, "", "IsSkinTreasureBoxStage", stage->IsSkinTreasureBoxStage);
    check.Bool(v, "", "IsRumbaFailureHitWall", stage->IsRumbaFailureHitWall);
    check.Bool(v, "", "IsRumbaFailuerEndMove", stage->IsRumbaFailuerEndMove);
    check.Enum(v, "", "TutorialType", stage->TutorialType, kTutorials);
    check.Float(v, "", "CameraDistanceZ", stage->CameraDistanceZ, stage_ranges::kCameraDistance);
    check.Enum(v, "", "FloorColor", stage->FloorColor, kFloorColors);

    List(v, "objectData", check, [&](const json& e, const std::string& entry) { stage->objectData.push_back(ReadObjectData(e, entry, check, catalog)); });
    List(v, "hookUpObjectData", check, [&](const json& e, const std::string& entry) { stage->hookUpObjectData.push_back(ReadHookUpData(e, entry, check, catalog)); });
    // Total of the sockets after expansion, which is usually not the length of socketData.
    int socketCount = 0;
    List(v, "socketData", check, [&](const json& e, const std::string& entry) {
        SocketData d;
        socketCount += ReadSocketData(e, entry, check, catalog, d);
        stage->socketData.push_back(std::move(d));
    });
    List(v, "otherObjectData", check, [&](const json& e, const std::string& entry) { stage->otherObjectData.push_back(ReadOtherData(e, entry, check, catalog)); });

    // Indexes are checked against the lists as expanded: a power strip of three counts three.
    std::set<int> plugsUsed, socketsUsed;
    // With a power strip of three followed by a single outlet, socketCount is 4: SocketIndex 0 to
    // 2 lie on the strip, 3 is the outlet and 4 is an error. PlugIndex counts entries of
    // objectData only, so hook-up devices cannot be named.
    List(v, "plugData", check, [&](const json& e, const std::string& entry) {
        PlugData d;
        check.Object(e, entry, {"PlugIndex", "SocketIndex"});
        if (!e.is_object()) return;
        // When an index is missing or no whole number, the record keeps its default of 0. The two
        // flags keep that 0 from being checked or marked as used, which would produce misleading
        // errors.
        const bool plugOk = check.Int(e, entry, "PlugIndex", d.PlugIndex, true);
        const bool socketOk = check.Int(e, entry, "SocketIndex", d.SocketIndex, true);
        // The set is filled in the second branch, so only indexes within range are remembered. The
        // second entry that uses a plug gets the error, not the first; the sockets below follow
        // the same scheme.
        if (plugOk && (d.PlugIndex < 0 || d.PlugIndex >= static_cast<int>(stage->objectData.size()))) {
            check.Error(Join(entry, "PlugIndex"), std::to_string(d.PlugIndex) + " names no device with a plug (the stage has " +
                                                      std::to_string(stage->objectData.size()) + ")");
        } else if (plugOk && !plugsUsed.insert(d.PlugIndex).second) {
            check.Error(Join(entry, "PlugIndex"), "plug " + std::to_string(d.PlugIndex) + " already starts in another socket");
        }
        if (socketOk && (d.SocketIndex < 0 || d.SocketIndex >= socketCount)) {
            check.Error(Join(entry, "SocketIndex"), std::to_string(d.SocketIndex) + " names no socket (the stage has " + std::to_string(socketCount) + ")");
        } else if (socketOk && !socketsUsed.insert(d.SocketIndex).second) {
            check.Error(Join(entry, "SocketIndex"), "socket " + std::to_string(d.SocketIndex) + " already holds another plug");
        }
        stage->plugData.push_back(d);
    });

    // Hook-up devices do not count, as they have no plug to carry. This has to wait until the
    // device and socket lists are read.
    if (stage->TutorialType != TutorialType::None && (stage->objectData.empty() || socketCount == 0)) {
        check.Error("TutorialType", "a tutorial stage needs a device with a plug and a socket to show it with");
    }
    return stage;
}

// Reads every stage file of `folder/stages`.
void LoadStages(const fs::path& folder, const StageTemplateCatalog& catalog, StageContent& content, std::vector<StageLoadError>& errors) {
    for (const fs::path& path : JsonFiles(folder / "stages", "stages", errors)) {
        FileChecker check("stages/" + path.filename().string(), errors);
        const std::optional<json> value = ReadJsonFile(path, check);
        // The failed read is already in the error list.
        if (!value) continue;
        // Added even if its fields had errors, so that packs and challenges naming this stage do
        // not also complain about an unknown one.
        content.stages.push_back(ReadStage(*value, path.stem().string(), check, catalog));
    }
}

// Works for lists of pointers to records with an id, here stages and packs. The set serves IdList
// for its membership test.
std::set<std::string, std::less<>> Ids(const auto& items) {
    std::set<std::string, std::less<>> out;
    for (const auto& item : items) out.insert(item->id);
    return out;
}

void LoadPacks(const fs::path& folder, StageContent& content, std::vector<StageLoadError>& errors) {
    const auto stageIds = Ids(content.stages);
    for (const fs::path& path : JsonFiles(folder / "packs", "packs", errors)) {
        FileChecker check("packs/" + path.filename().string(), errors);
        const std::optional<json> value = ReadJsonFile(path, check);
        // A pack left out here is unknown to the patterns, so those that name it report an error
        // of their own.
        if (!value || !check.Object(*value, "", {"memo", "Stages"})) continue;
        auto pack = std::make_shared<StageDataPack>();
        pack->id = path.stem().string();
        // FindStage cannot return null here, because IdList passes on only ids taken from the same
        // content. Stages may repeat, and an empty list makes a pack of zero stages, which is
        // accepted.
        for (const std::string& id : check.IdList(*value, "", "Stages", stageIds, "stage")) pack->Stages.push_back(content.FindStage(id));
        content.packs.push_back(std::move(pack));
    }
}

std::shared_ptr<const StageDataPack> FindPack(const StageContent& content, std::string_view id) {
    for (const auto& pack : content.packs) {
        if (pack->id == id) return pack;
    }
    return nullptr;
}

// Keeps the file's name beside the pattern so that later errors, about a repeated ID or an
// unlisted pattern, can say which file is meant. Only the pattern itself goes into the content.
struct PatternFile {
    std::string file;
    StagePattern pattern;
};

std::vector<PatternFile> LoadPatterns(const fs::path& folder, const StageContent& content, std::vector<StageLoadError>& errors) {
    const auto packIds = Ids(content.packs);
    std::vector<PatternFile> out;
    for (const fs::path& path : JsonFiles(folder / "patterns", "patterns", errors)) {
        PatternFile item{"patterns/" + path.filename().string(), {}};
        FileChecker check(item.file, errors);
        const std::optional<json> value = ReadJsonFile(path, check);
        if (!value || !check.Object(*value, "", {"memo", "ID", "Packs"})) continue;
        // Snapshot of the shared count; the stage count further down is judged only if this file
        // has added no error.
        const std::size_t before = check.ErrorCount();
        if (check.String(*value, "", "ID", item.pattern.ID, true) && item.pattern.ID.empty()) check.Error("ID", "must not be empty");
        // Compares with the patterns read before, so of two files with the same ID the later by
        // name gets the error, and its message names the earlier one.
        for (const auto& other : out) {
            if (!item.pattern.ID.empty() && other.pattern.ID == item.pattern.ID) check.Error("ID", "\"" + item.pattern.ID + "\" is also the ID of " + other.file);
        }
        for (const std::string& id : check.IdList(*value, "", "Packs", packIds, "pack")) item.pattern.Packs.push_back(FindPack(content, id));
        // The repeat past the list's end skips the first four stages; it needs one more to repeat.
        if (check.ErrorCount() == before && item.pattern.StageCount() < kMinimumPatternStages) {
            // Checked only for a file without errors, because packs dropped by IdList would make
            // the count too low and the message misleading. A pack named twice counts twice, as
            // StageCount adds up the packs in the list.
            check.Error("Packs", "the pattern holds " + std::to_string(item.pattern.StageCount()) + " stages; a pattern needs at least " +
                                     std::to_string(kMinimumPatternStages));
        }
        // A pattern with errors is kept too, so the generator file can list it without a second
        // complaint.
        out.push_back(std::move(item));
    }
    return out;
}

void LoadGenerator(const fs::path& folder, StageContent& content, std::vector<PatternFile> patterns, std::vector<StageLoadError>& errors) {
    const std::string file = "stage_generator.json";
    FileChecker check(file, errors);
    const std::optional<json> value = ReadJsonFile(folder / file, check);
    if (!value || !check.Object(*value, "", {"memo", "stagePatterns", "adStage", "isAd", "StageTable", "stageDistance"})) return;

    // The IDs declared inside the pattern files, not the file names, are what the generator's list
    // refers to.
    std::set<std::string, std::less<>> patternIds;
    for (const auto& p : patterns) patternIds.insert(p.pattern.ID);
    std::set<std::string, std::less<>> listed;
    const std::vector<std::string> order = check.IdList(*value, "", "stagePatterns", patternIds, "pattern");
    // IdList accepts an empty list, so that case is caught here. The tests for presence and type
    // avoid a second error when IdList has already reported the field as missing or not a list.
    if (value->contains("stagePatterns") && value->at("stagePatterns").is_array() && value->at("stagePatterns").empty()) check.Error("stagePatterns", "must name at least one pattern");
    for (std::size_t i = 0; i < order.size(); ++i) {
        // For ["A", "B", "A"] the error is at stagePatterns[2], and A is added once, at its first
        // place.
        if (!listed.insert(order[i]).second) {
            check.Error(At("stagePatterns", i), "\"" + order[i] + "\" is listed twice");
            continue;
        }
        // The order of the generator's list becomes the order in the content, whatever the files
        // are called. Copying a pattern is cheap in stages, since its packs are shared pointers.
        for (auto& p : patterns) {
            if (p.pattern.ID == order[i]) content.stagePatterns.push_back(p.pattern);
        }
    }
    // The check in the other direction: each pattern file with an ID must also be listed, so a new
    // file that was never entered in the generator does not go unnoticed.
    for (const auto& p : patterns) {
        if (!p.pattern.ID.empty() && !listed.count(p.pattern.ID) && patternIds.count(p.pattern.ID)) {
            check.Error("stagePatterns", "does not list the pattern \"" + p.pattern.ID + "\" of " + p.file);
        }
    }

    std::string adStage;
    // String also succeeds when the field is absent, leaving the text empty. An absent and an
    // empty adStage therefore both mean that there is none.
    if (check.String(*value, "", "adStage", adStage) && !adStage.empty()) {
        content.adStage = content.FindStage(adStage);
        if (!content.adStage) check.Error("adStage", "names no stage: \"" + adStage + "\"");
    }
    check.Bool(*value, "", "isAd", content.isAd);
    // Tests the name and not the stage found, so a name that matches nothing is reported once,
    // above, and not again here.
    if (content.isAd && adStage.empty()) check.Error("isAd", "is set but no adStage is named");
    check.Float(*value, "", "stageDistance", content.stageDistance, stage_ranges::kStageDistance);

    if (check.String(*value, "", "StageTable", content.StageTable) && !content.StageTable.empty()) {
        // The table must fit every listed pattern, so its entries are measured against the
        // shortest. With patterns of 30 and 12 stages, 0 to 11 are accepted and 12 is refused.
        // Without any pattern there is no length to compare with, and only the lower limit
        // applies.
        int smallest = std::numeric_limits<int>::max();
        for (const StagePattern& p : content.stagePatterns) smallest = std::min(smallest, p.StageCount());
        const std::vector<std::string> entries = SplitStageTable(content.StageTable);
        // Each entry is checked separately, so several bad ones are reported together with their
        // positions in the table.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::optional<int> n = ParseStageTableEntry(entries[i]);
            if (!n) {
                check.Error(At("StageTable", i), "\"" + entries[i] + "\" is not a whole number");
            } else if (*n < 0 || (!content.stagePatterns.empty() && *n >= smallest)) {
                check.Error(At("StageTable", i), std::to_string(*n) + " is outside the stage list of " + std::to_string(smallest) + " stages");
            }
        }
    }
}

// Numbers of a challenge file.
constexpr NumberRange kChallengeSeconds{0.0f, 3600.0f, true};
constexpr NumberRange kExtraSeconds{0.0f, 3600.0f};

void LoadChallenges(const fs::path& folder, StageContent& content, std::vector<StageLoadError>& errors) {
    const std::set<std::string, std::less<>> stageIds = Ids(content.stages);
    // Holds only challenges whose files had no error, each with its file name for the message
    // about a repeated ID. They stay changeable here and become const once they move into the
    // content.
    std::vector<std::pair<std::string, std::shared_ptr<ChallengeDefinition>>> loaded;  // with their files
    for (const fs::path& path : JsonFiles(folder / "challenges", "challenges", errors)) {
        const std::string file = "challenges/" + path.filename().string();
        FileChecker check(file, errors);
        const std::optional<json> value = ReadJsonFile(path, check);
        if (!value || !check.Object(*value, "", {"memo", "ID", "StageData", "RewardCoinNum", "UnlockLevel", "TargetClearTime", "ExtraTime",
                                                 "FloorColor", "Thumbnail"})) {
            continue;
        }
        // Taken before the first field is read, because it decides twice below: whether the number
        // of stages can be judged, and whether the challenge is kept at all.
        const std::size_t before = check.ErrorCount();
        auto definition = std::make_shared<ChallengeDefinition>();
        definition->name = path.stem().string();
        if (check.Int(*value, "", "ID", definition->ID, true) && definition->ID < 0) check.Error("ID", "must not be negative");
        for (const auto& [otherFile, other] : loaded) {
            if (other->ID == definition->ID) check.Error("ID", std::to_string(definition->ID) + " is also the ID of " + otherFile);
        }
        for (const std::string& id : check.IdList(*value, "", "StageData", stageIds, "stage")) definition->Stages.push_back(content.FindStage(id));
        // As with patterns, the lower limit is tested only when no earlier field failed, since
        // names dropped by IdList would falsify the count.
        if (check.ErrorCount() == before && definition->Stages.size() < static_cast<std::size_t>(ChallengeDefinition::kStageCount)) {
            check.Error("StageData", "the challenge holds " + std::to_string(definition->Stages.size()) + " stages; a challenge needs at least " +
                                         std::to_string(ChallengeDefinition::kStageCount));
        }
        if (definition->Stages.size() > stage_ranges::kMaxListLength) check.Error("StageData", "holds more than " + std::to_string(stage_ranges::kMaxListLength) + " stages");
        // Int returns true for an absent field as well, so the range test then runs on the
        // struct's default of 1000 and passes. A value of the wrong type is reported by Int and
        // skips the range test.
        if (check.Int(*value, "", "RewardCoinNum", definition->RewardCoinNum, false) && (definition->RewardCoinNum < 0 || definition->RewardCoinNum > 1'000'000)) {
            check.Error("RewardCoinNum", "must be from 0 to 1000000");
        }
        // The upper limit is exclusive: kMaxLevel itself is refused and kMaxLevel - 1 is the
        // highest level accepted.
        if (check.Int(*value, "", "UnlockLevel", definition->UnlockLevel, false) && (definition->UnlockLevel < 0 || definition->UnlockLevel >= stored_keys::kMaxLevel)) {
            check.Error("UnlockLevel", "must be from 0 to " + std::to_string(stored_keys::kMaxLevel - 1));
        }
        check.Float(*value, "", "TargetClearTime", definition->TargetClearTime, kChallengeSeconds);
        check.Float(*value, "", "ExtraTime", definition->ExtraTime, kExtraSeconds);
        check.Enum(*value, "", "FloorColor", definition->FloorColor, kFloorColors);
        if (check.String(*value, "", "Thumbnail", definition->Thumbnail) && !definition->Thumbnail.empty()) {
            // A picture of the content folder, never a path out of it.
            const fs::path picture(definition->Thumbnail);
            // Both tests are needed: on Windows "C:pic.png" counts as a relative path although it
            // names a drive.
            bool inside = picture.is_relative() && !picture.has_root_name();
            // Compares whole path parts, so "a..b.png" is allowed while "a/../b.png" is refused,
            // even though it would end up inside the folder. Whether the picture exists is not
            // checked.
            for (const fs::path& part : picture) inside = inside && part != "..";
            if (!inside) check.Error("Thumbnail", "must name a picture inside the content folder");
        }
        // Unlike stages and patterns, a challenge with errors is dropped: nothing read later
        // refers to it by name.
        if (check.ErrorCount() == before) loaded.emplace_back(file, std::move(definition));
    }
    // Changes from the order of file names to the order of IDs: a.json with ID 3 and b.json with
    // ID 1 end up as b, a. No two loaded challenges share an ID, because the second one would have
    // had an error.
    std::stable_sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return a.second->ID < b.second->ID; });
    for (auto& [file, definition] : loaded) content.challenges.push_back(std::move(definition));
}

}  // namespace

StageLoadResult LoadStageContent(const fs::path& folder, const StageTemplateCatalog& catalog) {
    StageLoadResult result;
    StageContent content;
    std::error_code ec;
    // The overload with an error code does not throw; an absent folder, a plain file and an
    // unreadable path all give false. Returning here leaves one clear error instead of a follow-up
    // about the generator file.
    if (!fs::is_directory(folder, ec)) {
        result.errors.push_back({folder.string(), "", "is not a folder of stages"});
        return result;
    }
    LoadStages(folder, catalog, content, result.errors);
    LoadPacks(folder, content, result.errors);
    std::vector<PatternFile> patterns = LoadPatterns(folder, content, result.errors);
    LoadGenerator(folder, content, std::move(patterns), result.errors);
    LoadChallenges(folder, content, result.errors);
    // All or nothing: a single error in any file withholds the content, so the game never sees
    // records with dropped names or defaults in place of bad values. Logged warnings do not count.
    if (result.errors.empty()) result.content = std::move(content);
    return result;
}
