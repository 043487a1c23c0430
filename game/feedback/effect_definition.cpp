/*
 * Turns a named JSON file into a tree of effect parts, and such a tree into game objects. Loading
 * runs in a fixed order: check the name, read the file, fill the fields over their defaults, then
 * mend what is out of range. Read only notes vectors of the wrong length, and Validate reports
 * them, because it knows the path of the part within the file. BuildEffect takes the finished
 * definition and follows the same nesting.
 */
#include "game/feedback/effect_definition.h"

#include <nlohmann/json.hpp>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/json_file.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings_reader.h"
#include "game/feedback/moment_particle.h"

namespace QuillonUtilities {
namespace {

bool IsPlainName(std::string_view name) {
    // The length 3 is given because the set ends in a NUL character, which a plain C string would
    // cut off. Two dots in a row are refused anywhere, so "Glow.1" passes and "Glow..1" does not.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// A list of three numbers; another length is noted for Validate, which knows the field's place.
void ReadVector(engine::SettingsReader& r, std::string_view field, glm::vec3& out, std::vector<std::string>& lengthProblems) {
    std::vector<float> values;
    r.Field(field, values);
    // An absent field and an empty list look the same here; both keep the default without a
    // problem line.
    if (values.empty()) return;
    if (values.size() != 3) {
        lengthProblems.emplace_back(field);
        return;
    }
    out = {values[0], values[1], values[2]};
}

}  // namespace

engine::ParticleSystemSettings EffectPartDefinition::OneShotDefaults() {
    engine::ParticleSystemSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.simulationSpace = engine::ParticleSpace::World;
    s.startLifetime = {0.5f, 1.0f};
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.1f, 0.3f};
    s.shape.type = engine::ParticleShape::Sphere;
    s.shape.radius = 0.1f;
    return s;
}

void EffectPartDefinition::Read(engine::SettingsReader& r) {
    r.Field("name", name);
    ReadVector(r, "position", position, lengthProblems_);
    ReadVector(r, "rotation", rotation, lengthProblems_);
    r.Field("burstCount", burstCount);
    r.Field("system", system);
    r.Field("parts", parts);
    r.ReportUnknownFields();
}

// The prefix grows with depth: the root passes an empty one, its first part gets "parts[0].", and
// that part's second part gets "parts[0].parts[1].". Problems are added to the caller's list, so
// one list covers the whole tree.
void EffectPartDefinition::Validate(std::string_view prefix, std::vector<std::string>& problems) {
    const std::string here(prefix);
    for (const std::string& field : lengthProblems_) {
        problems.push_back("field \"" + here + field + "\" should hold 3 numbers (x, y, z); using its default");
    }
    // Emptied so that a second Validate does not report the same lengths again.
    lengthProblems_.clear();
    if (burstCount < 0 || burstCount > kMaxBurstCount) {
        problems.push_back("field \"" + here + "burstCount\" must be from 0 to " + std::to_string(kMaxBurstCount) + "; using its default");
        // An out-of-range count falls back to 30 rather than to the nearest limit: both -1 and
        // 10001 become 30.
        burstCount = EffectPartDefinition{}.burstCount;
    }
    for (std::string& line : system.Validate(OneShotDefaults(), here + "system.")) problems.push_back(std::move(line));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Unnamed parts are named by their index among their siblings, so the objects built from
        // them have names: the third becomes "Part2".
        if (parts[i].name.empty()) parts[i].name = "Part" + std::to_string(i);
        parts[i].Validate(here + "parts[" + std::to_string(i) + "].", problems);
    }
}

EffectLoad LoadEffectDefinition(std::string_view name) {
    EffectLoad load;
    if (!IsPlainName(name)) {
        load.status = EffectLoad::Status::Invalid;
        load.problems.push_back("is refused: effect names are plain file names");
        return load;
    }
    const std::filesystem::path path = engine::Resources::ContentPath(std::string(kParticleFolder) + "/" + std::string(name) + ".json");
    load.file = path.string();
    engine::JsonFileRead file = engine::ReadJsonFile(path);
    // Status is still Missing from its initial value, and problems stays empty, so a caller can
    // tell absence from a fault.
    if (file.status == engine::FileReadStatus::Missing) return load;
    // From here each early return means Invalid; only the end of the function changes it to
    // Loaded, even when fields had to be mended.
    load.status = EffectLoad::Status::Invalid;
    if (file.status == engine::FileReadStatus::Failed) {
        load.problems.push_back("cannot be read (" + file.error + ")");
        return load;
    }
    if (!file.Ok()) {
        load.problems.push_back("is " + file.error);
        return load;
    }
    const nlohmann::json& doc = *file.value;
    if (!doc.is_object()) {
        load.problems.push_back("should hold a JSON object");
        return load;
    }
    engine::SettingsReader reader(doc, load.file);
    load.effect.Read(reader);
    load.effect.Validate({}, load.problems);
    // The requested name replaces any "name" field in the file.
    load.effect.name = std::string(name);
    load.status = EffectLoad::Status::Loaded;
    return load;
}

// Calls itself for each part, so nesting in the data becomes nesting of objects. Position and
// rotation are applied to parts only; the root stays where its caller put it.
void BuildEffect(engine::GameObject& root, const EffectPartDefinition& effect) {
    root.AddComponent<engine::ParticleSystem>(effect.system);
    root.AddComponent<MomentParticle>().burstCount = effect.burstCount;
    for (const EffectPartDefinition& part : effect.parts) {
        engine::GameObject& child = root.GetScene().CreateObject(part.name, &root);
        child.GetTransform().SetLocalPosition(part.position);
        child.GetTransform().SetLocalEulerAngles(part.rotation);
        BuildEffect(child, part);
    }
}

}  // namespace QuillonUtilities
