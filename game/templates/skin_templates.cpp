// The skins' models, built from content/skins/skin_looks.json: each template there is a list of
// toy parts (shape, size, place, colour), a background (a floor pattern in every floor colour), a
// phone case (parts, some taking the phone's colour) or a plug model (a display plug wearing a
// pin, beside a socket face showing a hole, for the skin windows and thumbnails).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/texture.h"
#include "game/economy/background_replica_skin.h"
#include "game/economy/replica_skin.h"
#include "game/economy/skin_table.h"
#include "game/stage_model/stage_enums.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/templates/floor_pattern.h"
#include "game/templates/phone_body.h"
#include "game/templates/skin_looks.h"
#include "game/templates/template_list.h"

namespace {

using nlohmann::json;

// The defaults stand for whatever the JSON entry leaves out; ReadPart insists only on the shape. A
// bare entry gives a white part of size 1 at the root's origin, without glow or tint.
struct PartLook {
    std::string shape;
    glm::vec3 size{1.0f};
    float radius = 0.1f;
    glm::vec3 at{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec4 color{1.0f};
    float glow = 0.0f;
    bool tint = false;
};

// One parsed entry of the looks file. The kind decides which of the later fields ReadLook fills
// and which of them FactoryFor uses.
struct Look {
    enum class Kind { Parts, Background, Phone, PlugModel } kind = Kind::Parts;
    std::vector<PartLook> parts;
    // Background.
    FloorPattern pattern;
    // Keyed by the number of the FloorColor, as BackgroundInfo expects. ReadLook refuses a
    // background that leaves this empty.
    std::map<int, glm::vec4> floors;
    // Plug model.
    std::string pin, hole;
    std::string thumbnail;
};

// Takes exactly # and six hex digits, in either case, and gives nothing for other input. The
// digits are gathered into one 24-bit number and split again: "#FF8000" becomes 255, 128 and 0, so
// about (1.0, 0.502, 0.0). Alpha is fixed at 1.
std::optional<glm::vec4> ParseColor(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    return glm::vec4(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f);
}

// Gives a vector only if the value is a list of exactly three numbers, each within low and high,
// both ends allowed.
std::optional<glm::vec3> ParseVec(const json& value, float low, float high) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    glm::vec3 v(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) return std::nullopt;
        v[i] = value[static_cast<std::size_t>(i)].get<float>();
        // Written as "not inside the range" rather than "below or above", so that a NaN would be
        // refused too.
        if (!(v[i] >= low && v[i] <= high)) return std::nullopt;
    }
    return v;
}

// Fills the part from one JSON object. On the first fault it stops, puts the reason in why and
// returns false; the part may then be half filled, and ReadLook drops it.
bool ReadPart(const json& entry, PartLook& part, std::string& why) {
    static const char* const kShapes[] = {"box", "roundedBox", "sphere", "cylinder", "capsule"};
    if (!entry.is_object() || !entry.contains("shape") || !entry["shape"].is_string()) {
        why = "a part should be an object with a \"shape\"";
        return false;
    }
    part.shape = entry["shape"].get<std::string>();
    // PartCache::MeshFor treats any name it does not test for as a capsule, so this list is what
    // keeps a misspelt shape from turning into one. A new shape has to be added in both places.
    if (std::find(std::begin(kShapes), std::end(kShapes), part.shape) == std::end(kShapes)) {
        why = "unknown shape \"" + part.shape + "\" (box, roundedBox, sphere, cylinder, capsule)";
        return false;
    }
    const auto vec = [&](const char* name, glm::vec3& out, float low, float high) {
        // A missing key is no fault: the default in the part stays. Only a key that is present
        // with a bad value fails.
        if (!entry.contains(name)) return true;
        auto v = ParseVec(entry[name], low, high);
        if (!v) why = std::string("\"") + name + "\" should be three numbers from " + std::to_string(low) + " to " + std::to_string(high);
        if (v) out = *v;
        return v.has_value();
    };
    // The chain stops at the first bad vector, so why tells of that one. The lower limit of 0.01
    // for the size keeps flat or mirrored parts out, since the size becomes a scale for most
    // shapes.
    if (!vec("size", part.size, 0.01f, 20.0f) || !vec("at", part.at, -20.0f, 20.0f) || !vec("euler", part.euler, -360.0f, 360.0f)) return false;
    if (entry.contains("color")) {
        auto c = ParseColor(entry["color"]);
        if (!c) {
            why = "\"color\" should be a text #RRGGBB";
            return false;
        }
        part.color = *c;
    }
    // There is no upper limit here, because MeshFor cuts the radius down to what the size allows.
    if (entry.contains("radius")) {
        if (!entry["radius"].is_number() || entry["radius"].get<float>() < 0.0f) {
            why = "\"radius\" should be a number of 0 or more";
            return false;
        }
        part.radius = entry["radius"].get<float>();
    }
    if (entry.contains("glow")) {
        if (!entry["glow"].is_number() || !(entry["glow"].get<float>() >= 0.0f && entry["glow"].get<float>() <= 1.0f)) {
            why = "\"glow\" should be a number from 0 to 1";
            return false;
        }
        part.glow = entry["glow"].get<float>();
    }
    if (entry.contains("tint")) {
        if (!entry["tint"].is_boolean()) {
            why = "\"tint\" should be true or false";
            return false;
        }
        part.tint = entry["tint"].get<bool>();
    }
    return true;
}

// Turns one entry into a Look, or returns false with the reason in why. Parts are read first for
// every kind, then come the fields that belong to the kind.
bool ReadLook(const json& entry, Look& look, std::string& why) {
    if (!entry.is_object()) {
        why = "should be an object";
        return false;
    }
    // An entry without a kind counts as plain parts, so simple models need not name one.
    const std::string kind = entry.value("kind", std::string("parts"));
    if (kind == "parts") look.kind = Look::Kind::Parts;
    else if (kind == "background") look.kind = Look::Kind::Background;
    else if (kind == "phone") look.kind = Look::Kind::Phone;
    else if (kind == "plugModel") look.kind = Look::Kind::PlugModel;
    else {
        why = "unknown kind \"" + kind + "\" (parts, background, phone, plugModel)";
        return false;
    }
    if (entry.contains("parts")) {
        if (!entry["parts"].is_array()) {
            why = "\"parts\" should be a list";
            return false;
        }
        for (std::size_t i = 0; i < entry["parts"].size(); ++i) {
            PartLook part;
            if (!ReadPart(entry["parts"][i], part, why)) {
                // Each level puts its own place in front of the message: the index here, the
                // template name and file in RegisterSkinLooks. A fault in the third part thus
                // reads "file: name: parts[2]: reason".
                why = "parts[" + std::to_string(i) + "]: " + why;
                return false;
            }
            look.parts.push_back(part);
        }
    }
    if (look.kind == Look::Kind::Background) {
        // A missing pattern is passed on as an empty object, so ReadFloorPattern decides what a
        // background without one looks like.
        if (!ReadFloorPattern(entry.value("pattern", json::object()), look.pattern, why)) return false;
        const json floors = entry.value("floors", json::object());
        if (!floors.is_object()) {
            why = "\"floors\" should map floor colour names to #RRGGBB";
            return false;
        }
        for (auto it = floors.begin(); it != floors.end(); ++it) {
            std::optional<FloorColor> color = ParseEnum<FloorColor>(it.key());
            std::optional<glm::vec4> paint = ParseColor(it.value());
            // The name and the colour share one message, and a single bad pair refuses the whole
            // look rather than leaving out one floor colour.
            if (!color || !paint) {
                why = "floors: \"" + it.key() + "\" should be a floor colour with a #RRGGBB";
                return false;
            }
            look.floors[static_cast<int>(*color)] = *paint;
        }
        if (look.floors.empty()) {
            why = "a background needs at least one floor colour";
            return false;
        }
    }
    if (look.kind == Look::Kind::PlugModel) {
        // Only the presence of the two names is checked here. They are used when the model is
        // built, so this entry may stand before the templates it names.
        look.pin = entry.value("pin", std::string());
        look.hole = entry.value("hole", std::string());
        if (look.pin.empty() || look.hole.empty()) {
            why = "a plug model names its \"pin\" and \"hole\" templates";
            return false;
        }
    }
    // Optional; without it the skin component gets an empty text.
    look.thumbnail = entry.value("thumbnail", std::string());
    return true;
}

// One mesh per shape and size, one material per colour, shared by every skin of the run.
class PartCache {
public:
    // Returns the shared mesh and, through scale, what the object must be scaled by to reach the
    // part's size. The two belong together: a caller that ignored the scale would show most shapes
    // at unit size.
    std::shared_ptr<engine::Mesh> MeshFor(const PartLook& part, glm::vec3& scale) {
        scale = glm::vec3(1.0f);
        std::string key = part.shape;
        // Scaling would stretch the rounded corners unevenly, so a rounded box is made at its true
        // size with scale 1, and its size and radius go into the key. The other shapes each need
        // one mesh, with the shape's name as the key.
        if (part.shape == "roundedBox") {
            key += std::to_string(part.size.x) + "," + std::to_string(part.size.y) + "," + std::to_string(part.size.z) + "," + std::to_string(part.radius);
        } else {
            // The capsule mesh is made 2 high where the other meshes are 1, so its y scale is
            // halved: a size of {0.4, 1.0, 0.4} gives a scale of {0.4, 0.5, 0.4}.
            scale = part.shape == "capsule" ? glm::vec3(part.size.x, part.size.y * 0.5f, part.size.z) : part.size;
        }
        // The lookup adds an empty entry for a new key, and as this is a reference, the mesh made
        // below lands straight in the map.
        auto& mesh = meshes_[key];
        if (!mesh) {
            if (part.shape == "box") mesh = engine::shapes::Box(glm::vec3(1.0f));
            else if (part.shape == "roundedBox") mesh = engine::shapes::RoundedBox(part.size, std::min(part.radius, 0.5f * std::min({part.size.x, part.size.y, part.size.z})), 3);
            else if (part.shape == "sphere") mesh = engine::shapes::Sphere(0.5f, 20, 14);
            else if (part.shape == "cylinder") mesh = engine::shapes::Cylinder(0.5f, 1.0f, 24);
            else mesh = engine::shapes::Capsule(0.5f, 2.0f, 20, 8);
        }
        return mesh;
    }
    std::shared_ptr<engine::Material> MaterialFor(glm::vec4 color, float glow) {
        // The alpha is not part of the key. That holds because ParseColor and the default colour
        // both give 1; colours that differ in alpha alone would share a material.
        const std::string key = std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + "," + std::to_string(glow);
        auto& material = materials_[key];
        if (!material) {
            material = engine::Material::Create(color, "Skin " + key);
            // The part glows in its own colour, in proportion to glow; at 0 the emission is black.
            material->SetEmission(glm::vec3(color) * glow);
        }
        return material;
    }

private:
    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
};

// Adds the parts as children of root, named Part0, Part1 and so on in list order. The changer may
// be null, in which case the tint mark has no effect.
void BuildParts(engine::GameObject& root, const std::vector<PartLook>& parts, PartCache& cache, QuillonUtilities::RendererColorChanger* changer) {
    int n = 0;
    for (const PartLook& part : parts) {
        glm::vec3 scale;
        auto mesh = cache.MeshFor(part, scale);
        engine::GameObject& made = toy::Part(root, "Part" + std::to_string(n++), mesh, cache.MaterialFor(part.color, part.glow), part.at, part.euler, scale);
        // Only the renderer is handed over here; the part still starts with the shared material of
        // its own colour.
        if (part.tint && changer) changer->rends.emplace_back(made.GetComponent<engine::Renderer>());
    }
}

// What the factories of one RegisterSkinLooks call share. They hold it by shared pointer, so it
// lives as long as any of them. The toys and phoneSkin have no default and must be set before
// FactoryFor runs, which calls phoneSkin at once for a phone look.
struct SkinLookContext {
    std::shared_ptr<PartCache> cache = std::make_shared<PartCache>();
    std::shared_ptr<const toy::ToyKit> toys;
    std::function<engine::TemplateFactory(PhoneCaseDresser)> phoneSkin;
    std::shared_ptr<engine::Mesh> plugBody = engine::shapes::RoundedBox({1.0f, 1.0f, 1.0f}, 0.22f, 3);
    std::shared_ptr<engine::Mesh> plugGrip = engine::shapes::RoundedBox({0.72f, 0.3f, 0.72f}, 0.12f, 3);
    std::shared_ptr<engine::Mesh> socketFace = engine::shapes::RoundedBox({1.5f, 0.3f, 1.5f}, 0.3f, 3);
    std::shared_ptr<engine::Mesh> prong = engine::shapes::Box({0.12f, 0.4f, 0.3f});
};

// Returns the function that builds the look on a given root. The lambdas copy the look, because
// the caller's one is gone after its turn of the loop.
engine::TemplateFactory FactoryFor(const Look& look, const std::shared_ptr<SkinLookContext>& context) {
    switch (look.kind) {
        case Look::Kind::Parts:
            return [look, context](engine::GameObject& root) { BuildParts(root, look.parts, *context->cache, nullptr); };
        case Look::Kind::Background: {
            // The floor's picture and materials are made when the skin is first built, not at
            // start-up: every run registers every background, few runs show more than one.
            auto floors = std::make_shared<std::vector<BackgroundReplicaSkin::BackgroundInfo>>();
            return [look, floors, context](engine::GameObject& root) {
                if (floors->empty() && !look.floors.empty()) {
                    // One picture serves all floor colours; the colour comes from each material's
                    // own paint.
                    auto texture = MakeFloorTexture(look.pattern);
                    for (const auto& [color, paint] : look.floors) {
                        auto material = engine::Material::Create(paint, "Floor skin " + std::to_string(color));
                        material->SetTexture(texture);
                        floors->push_back({color, material});
                    }
                }
                auto& skin = root.AddComponent<BackgroundReplicaSkin>();
                skin.backgroundInfoList = *floors;
                skin.thumbnail = look.thumbnail;
                BuildParts(root, look.parts, *context->cache, nullptr);
            };
        }
        // A phone look wraps the factory made by phoneSkin. Its parts go in as a dresser that also
        // receives the colour changer, which is how parts marked with tint come to follow the
        // phone's colour. Without parts the dresser stays empty.
        case Look::Kind::Phone: {
            PhoneCaseDresser dress;
            if (!look.parts.empty()) {
                dress = [look, context](engine::GameObject& visual, QuillonUtilities::RendererColorChanger& changer) {
                    BuildParts(visual, look.parts, *context->cache, &changer);
                };
            }
            engine::TemplateFactory phone = context->phoneSkin(std::move(dress));
            return [phone, look](engine::GameObject& root) {
                // The phone has to be built first, since the skin component looked up on the next
                // line is expected from that step.
                phone(root);
                if (auto* skin = root.GetComponent<ReplicaSkin>()) skin->thumbnail = look.thumbnail;
            };
        }
        case Look::Kind::PlugModel:
            return [look, context](engine::GameObject& root) {
                root.AddComponent<ReplicaSkin>().thumbnail = look.thumbnail;
                engine::Scene& scene = root.GetScene();
                // A white plug standing to the left, its pin on top, and a socket face to the right.
                engine::GameObject& plug = toy::Point(root, "Plug", {-0.85f, 0.5f, 0});
                toy::Part(plug, "Body", context->plugBody, context->toys->white, {0, 0, 0});
                toy::Part(plug, "Grip", context->plugGrip, context->toys->white, {0, 0.58f, 0});
                // The prongs reach from 0.8 to 0.4 below the plug's centre. The body ends at 0.5,
                // so their upper 0.1 sits inside it and no gap shows.
                for (float x : {-0.22f, 0.22f}) toy::Part(plug, "Prong", context->prong, context->toys->steel, {x, -0.6f, 0});
                scene.Instantiate(look.pin, &plug);
                engine::GameObject& socket = toy::Point(root, "Socket", {0.95f, 0.15f, 0});
                toy::Part(socket, "Face", context->socketFace, context->toys->cream, {0, 0, 0});
                // The face is 0.3 high and centred on the socket point, so 0.15 puts the hole on
                // its upper surface.
                scene.Instantiate(look.hole, &toy::Point(socket, "HolePoint", {0, 0.15f, 0}));
            };
    }
    return {};
}

}  // namespace

std::filesystem::path SkinLooksFile() { return engine::Resources::ContentPath("skins/skin_looks.json"); }

// A file that cannot be read or is no JSON object gives one error and registers nothing. A fault
// in a single look gives one error for that look, and the rest are still registered.
std::vector<std::string> RegisterSkinLooks(StageTemplateCatalog& catalog, const TemplateKit& kit, const std::filesystem::path& file) {
    std::vector<std::string> errors;
    const std::string where = file.string();
    engine::FileRead read = engine::ReadWholeFile(file);
    if (read.status != engine::FileReadStatus::Ok) {
        errors.push_back(where + ": cannot be read" + (read.error.empty() ? "" : " (" + read.error + ")"));
        return errors;
    }
    // With exceptions switched off, broken JSON yields a discarded value. That is not an object
    // either, so the check below catches both cases.
    const json doc = json::parse(read.contents, nullptr, false);
    if (!doc.is_object()) {
        errors.push_back(where + ": should hold a JSON object of template names and looks");
        return errors;
    }
    auto context = std::make_shared<SkinLookContext>();
    context->toys = kit.toys;
    // This has to come before the loop, as FactoryFor uses it while phone looks are being
    // registered.
    context->phoneSkin = PhoneSkinMaker(kit);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        Look look;
        std::string why;
        if (!ReadLook(it.value(), look, why)) {
            errors.push_back(where + ": " + it.key() + ": " + why);
            continue;
        }
        catalog.Register(it.key(), StageTemplateKind::Skin, FactoryFor(look, context));
    }
    return errors;
}

void RegisterSkinTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    for (const std::string& error : RegisterSkinLooks(catalog, kit, SkinLooksFile())) engine::Log::Error(error);
}

// Gathers three groups of faults: those in the looks file, those met while loading the tables, and
// table entries whose template or thumbnail is not there. The catalog passed in must already hold
// the skin templates, or every skin name would be reported.
std::vector<std::string> CheckSkinContent(const StageTemplateCatalog& catalog) {
    std::vector<std::string> errors;
    // The looks are read again into this throwaway catalog just to collect their messages. The
    // names in the tables are looked up in the caller's catalog, which also holds skins registered
    // from code.
    StageTemplateCatalog looks;
    TemplateKit kit{std::make_shared<const toy::ToyKit>()};
    errors = RegisterSkinLooks(looks, kit, SkinLooksFile());
    SkinTablesLoad tables = LoadSkinTables();
    errors.insert(errors.end(), tables.errors.begin(), tables.errors.end());
    for (const SkinTable& table : tables.tables) {
        for (const SkinInfo& info : table.skinList) {
            for (const std::string& name : info.skins) {
                const StageTemplate* found = catalog.Find(name);
                // The kind counts as well as the name: a template that is no skin does not satisfy
                // a table entry.
                if (!found || found->kind != StageTemplateKind::Skin) {
                    errors.push_back(SkinTablesFile().string() + ": " + std::string(ToString(table.skinGroup)) + " skin " + std::to_string(info.id) +
                                     ": no skin template \"" + name + "\"");
                }
            }
            // An entry without a thumbnail is accepted; one that names a file must have it under
            // the content folder.
            if (!info.thumbnail.empty() && !std::filesystem::exists(engine::Resources::ContentPath(info.thumbnail))) {
                errors.push_back(SkinTablesFile().string() + ": " + std::string(ToString(table.skinGroup)) + " skin " + std::to_string(info.id) +
                                 ": the thumbnail " + info.thumbnail + " is missing (cmake --build build --target thumbnails)");
            }
        }
    }
    return errors;
}
