/*
 * Turns renderers into one frame's DrawList without touching GL. BuildDrawList walks the handles
 * once: lines and transient renderers append to shared transient arrays, transparent mesh parts
 * take one instance each, and opaque parts collect in groups. After the walk the groups are
 * ordered by material and their instances copied into the one instance array, then the transparent
 * items are sorted. Batches and items refer to these arrays by index, so entries must keep their
 * places once written.
 */
#include "engine/core/component_cast.h"
#include "engine/render/draw_list.h"

#include <algorithm>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/transient_renderer.h"

namespace engine {
namespace {

// The inverse transpose keeps normals perpendicular to the surface under uneven scale: with scale
// (2, 1, 1) a normal's x is multiplied by 0.5, not 2.
InstanceData Instance(const glm::mat4& model) {
    return {model, glm::transpose(glm::inverse(glm::mat3(model)))};
}

// Appends a camera-facing ribbon for `line` to the transient geometry; returns its index range.
SubMesh AppendRibbon(DrawList& list, const LineRenderer& line, const Camera& camera) {
    const std::vector<glm::vec3> pts = line.WorldPositions();
    // Notes where the indices start before anything is appended. A line of fewer than two points
    // returns this range with count 0, which the caller skips.
    SubMesh range{static_cast<std::uint32_t>(list.transientIndices.size()), 0};
    if (pts.size() < 2) return range;
    float total = 0.0f;
    std::vector<float> along(pts.size(), 0.0f);
    // Running length up to each point, so width, colour and uv follow distance and not point
    // number: points at 0, 1 and 4 give t = 0, 0.25 and 1.
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = total += glm::distance(pts[i], pts[i - 1]);
    const glm::vec3 eye = camera.GetTransform().Position();
    const glm::vec3 forward = camera.GetTransform().Forward();
    const auto base = static_cast<std::uint32_t>(list.transientVertices.size());
    glm::vec3 lastSide = camera.GetTransform().Right();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Inner points take the direction from the previous to the next neighbour, so both
        // segments at a joint share one edge; the end points use their single segment.
        const glm::vec3 dir = glm::normalize(pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0]);
        const glm::vec3 toEye = camera.Orthographic() ? -forward : glm::normalize(eye - pts[i]);
        glm::vec3 side = glm::cross(dir, toEye);
        // A segment pointing straight at the camera has no side; keep the previous one.
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : lastSide;
        lastSide = side;
        const float t = total > 0.0f ? along[i] / total : 0.0f;
        const float half = 0.5f * glm::mix(line.StartWidth(), line.EndWidth(), t);
        const glm::vec4 color = glm::mix(line.StartColor(), line.EndColor(), t);
        list.transientVertices.push_back({pts[i] - side * half, toEye, {t, 0.0f}, color});
        list.transientVertices.push_back({pts[i] + side * half, toEye, {t, 1.0f}, color});
    }
    // Two triangles per segment over the vertex pairs at its ends: with base 0 the first segment
    // gives 0, 2, 3 and 0, 3, 1. Three points make 6 vertices and 12 indices.
    for (std::uint32_t i = 0; i + 1 < pts.size(); ++i) {
        const std::uint32_t a = base + 2 * i;
        list.transientIndices.insert(list.transientIndices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    range.indexCount = static_cast<std::uint32_t>(list.transientIndices.size()) - range.firstIndex;
    return range;
}

}  // namespace

std::size_t DrawList::ObjectCount() const {
    std::size_t n = transparent.size();
    for (const auto& b : opaque) n += b.instanceCount;
    return n;
}

DrawList BuildDrawList(const std::vector<Handle<Renderer>>& renderers, const Camera* camera, const FrameLighting& lighting,
                       const Material& defaultMaterial, const Material& defaultLineMaterial) {
    DrawList list;
    list.lighting = lighting;
    // Without a camera the list holds just the lighting and the default clear colour; hasCamera
    // stays false, so the device clears and draws no scene.
    if (!camera) return list;
    list.hasCamera = true;
    list.clipFromWorld = camera->ClipFromWorld();
    list.cameraPosition = camera->GetTransform().Position();
    list.clearColor = camera->BackgroundColor();
    const glm::mat4 view = camera->WorldToCameraMatrix();
    const auto depthOf = [&](glm::vec3 world) { return (view * glm::vec4(world, 1.0f)).z; };

    // Opaque pieces gathered per (material, mesh, sub-mesh) in first-seen order.
    struct Key {
        // Pointers compare by identity: two materials with equal values still make two batches.
        const Material* material;
        const Mesh* mesh;
        std::uint32_t first, count;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.material) * 31 ^ std::hash<const void*>()(k.mesh) * 17 ^ k.first * 7 ^ k.count;
        }
    };
    struct Group {
        MeshBatch batch;
        std::vector<InstanceData> instances;
    };
    std::vector<Group> groups;
    std::unordered_map<Key, std::size_t, KeyHash> groupOf;
    std::unordered_map<const Material*, std::size_t> materialOrder;
    std::unordered_map<const Material*, float> materialNearest;

    for (const auto& handle : renderers) {
        Renderer* r = handle.Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        const auto& materials = r->SharedMaterials();
        if (auto* line = ComponentCast<LineRenderer>(r)) {
            const Material* m = !materials.empty() && materials[0] ? materials[0].get() : &defaultLineMaterial;
            const SubMesh range = AppendRibbon(list, *line, *camera);
            if (range.indexCount == 0) continue;
            list.transparent.push_back({depthOf(line->WorldBounds().Center()), m, nullptr, range, 0});
            continue;
        }
        if (auto* transient = ComponentCast<TransientRenderer>(r)) {
            const Material* m = !materials.empty() && materials[0] ? materials[0].get() : &defaultLineMaterial;
            // The renderer may append any number of indices, so the range is measured around the
            // call. It must only append, since earlier items point into the same arrays.
            SubMesh range{static_cast<std::uint32_t>(list.transientIndices.size()), 0};
            transient->AppendGeometry(*camera, list.transientVertices, list.transientIndices);
            range.indexCount = static_cast<std::uint32_t>(list.transientIndices.size()) - range.firstIndex;
            if (range.indexCount == 0) continue;
            list.transparent.push_back({depthOf(transient->WorldBounds().Center()), m, nullptr, range, 0});
            continue;
        }
        auto* meshRenderer = ComponentCast<MeshRenderer>(r);
        if (!meshRenderer || !meshRenderer->GetMesh()) continue;
        const std::shared_ptr<Mesh>& mesh = meshRenderer->GetMesh();
        const auto& subMeshes = mesh->SubMeshes();
        if (subMeshes.empty()) continue;
        const glm::mat4 model = r->GetTransform().LocalToWorld();
        // A mesh without materials still gets one pass with the default. Slots, not sub-meshes,
        // drive the loop: one material on three sub-meshes draws the first alone, while three
        // materials on two sub-meshes draw the second twice.
        const std::size_t slots = std::max<std::size_t>(materials.size(), 1);
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const Material* m = slot < materials.size() && materials[slot] ? materials[slot].get() : &defaultMaterial;
            const SubMesh range = subMeshes[std::min(slot, subMeshes.size() - 1)];
            if (range.indexCount == 0) continue;
            if (m->Blend() == BlendMode::Transparent) {
                // The instance index is the array's size before the push below, so the two steps
                // must stay in this order.
                list.transparent.push_back({depthOf(r->WorldBounds().Center()), m, mesh, range,
                                            static_cast<std::uint32_t>(list.instances.size())});
                list.instances.push_back(Instance(model));
                continue;
            }
            const Key key{m, mesh.get(), range.firstIndex, range.indexCount};
            // The stored value is the place the new group takes in the push below; an index stays
            // valid when the vector reallocates.
            auto [it, added] = groupOf.try_emplace(key, groups.size());
            if (added) {
                materialOrder.try_emplace(m, materialOrder.size());
                groups.push_back({MeshBatch{m, mesh, range, 0, 0}, {}});
            }
            groups[it->second].instances.push_back(Instance(model));
            const float depth = depthOf(r->WorldBounds().Center());
            auto [nearest, seenFirst] = materialNearest.try_emplace(m, depth);
            if (!seenFirst) nearest->second = std::min(nearest->second, depth);
        }
    }

    // Batches of one material together, materials from near to far (by their nearest object), so
    // the depth test rejects what lies behind before it is shaded.
    std::vector<std::size_t> order(groups.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The tie-break keeps the batches of one material in a single run: two materials both nearest
    // at depth 5 could otherwise interleave and force extra state changes. Within a material the
    // stable sort keeps first-seen order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Material* ma = groups[a].batch.material;
        const Material* mb = groups[b].batch.material;
        if (ma == mb) return false;
        const float da = materialNearest[ma], db = materialNearest[mb];
        if (da != db) return da < db;
        return materialOrder[ma] < materialOrder[mb];
    });
    for (std::size_t i : order) {
        Group& g = groups[i];
        // Transparent instances are already in the array, so the opaque ones follow them: after 2
        // of those, groups of 3 and 4 start at 2 and 5.
        g.batch.firstInstance = static_cast<std::uint32_t>(list.instances.size());
        g.batch.instanceCount = static_cast<std::uint32_t>(g.instances.size());
        list.instances.insert(list.instances.end(), g.instances.begin(), g.instances.end());
        list.opaque.push_back(std::move(g.batch));
    }
    // Blending needs what lies behind to be drawn first; equal depths keep scene order.
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
    return list;
}

}  // namespace engine
