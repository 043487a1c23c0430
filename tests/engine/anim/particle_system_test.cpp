// Particle systems stepped frame by frame in a scene: how many they emit (rate, bursts, Emit, the
// cap), when a one-shot system ends and a looping one does not, Stop, the same particles for the
// same seed, how particles move, the shapes, and the camera-facing geometry they hand the draw list.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/settings_reader.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

using engine::ParticleShape;
using engine::ParticleSpace;
using engine::ParticleSystem;
using engine::ParticleSystemSettings;

// A system that emits nothing by itself and keeps its particles long enough to count them.
ParticleSystemSettings Quiet() {
    ParticleSystemSettings s;
    s.playOnAwake = false;
    s.looping = false;
    s.rateOverTime = 0.0f;
    s.duration = 1.0f;
    // Longer than any run that keeps this value, so the particle count equals the number emitted.
    s.startLifetime = 100.0f;
    s.startSpeed = 1.0f;
    return s;
}

// Owns a scene and adds particle systems to it. The references that Add returns belong to the
// scene, so they are good only while this struct lives. The seed goes to the scene, where systems
// that seed themselves automatically get theirs.
struct ParticleScene {
    engine::Scene scene;
    explicit ParticleScene(std::uint64_t seed = 1) : scene(seed) { engine::Log::SetEchoToStderr(false); }
    ParticleSystem& Add(ParticleSystemSettings settings, glm::vec3 at = glm::vec3(0.0f)) {
        engine::GameObject& o = scene.CreateObject("effect");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<ParticleSystem>(std::move(settings));
    }
    // One frame is 1/60 s, so 60 frames make one second of particle time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
};

struct EmissionCase {
    const char* what;
    float rate;
    std::vector<engine::ParticleBurst> bursts;
    bool looping;
    int frames;
    std::size_t expected;
};

TEST(ParticleSystem, EmitsItsRateAndBurstsOverEachCycle) {
    // The first case runs for two seconds but gets 30 particles, because a system that does not
    // loop stops emitting at its duration of one second. In the last, 31 frames are about 0.52 s,
    // which at 20 a second is 10.3, and only whole particles appear.
    const std::vector<EmissionCase> cases = {
        {"rate over one cycle", 30.0f, {}, false, 120, 30},
        {"bursts at the start, inside and at the end", 0.0f, {{0.0f, 5}, {0.5f, 3}, {1.0f, 2}}, false, 120, 10},
        {"bursts again each loop", 0.0f, {{0.0f, 4}}, true, 150, 12},  // cycles starting at 0, 1 and 2 s
        {"half a cycle of rate", 20.0f, {}, false, 31, 10},
    };
    for (const EmissionCase& c : cases) {
        // A new scene for each case, so no particles or random state carry over from the one
        // before.
        ParticleScene s;
        ParticleSystemSettings settings = Quiet();
        settings.rateOverTime = c.rate;
        settings.bursts = c.bursts;
        settings.looping = c.looping;
        ParticleSystem& p = s.Add(settings);
        p.Play();
        s.Frames(c.frames);
        EXPECT_EQ(p.ParticleCount(), c.expected) << c.what;
    }
}

TEST(ParticleSystem, EmitAddsAtOnceWhetherPlayingOrNotUpToTheCap) {
    ParticleScene s;
    ParticleSystemSettings settings = Quiet();
    settings.maxParticles = 50;
    ParticleSystem& p = s.Add(settings);
    // No frame runs between Emit and the count, so the particles must exist when the call returns.
    p.Emit(30);
    EXPECT_EQ(p.ParticleCount(), 30u);
    EXPECT_FALSE(p.IsPlaying());
    p.Emit(30);
    // 30 + 30 would be 60; the request is cut to the room left under the cap of 50 rather than
    // refused whole.
    EXPECT_EQ(p.ParticleCount(), 50u);
    // A negative count adds nothing and removes nothing.
    p.Emit(-4);
    EXPECT_EQ(p.ParticleCount(), 50u);
    // Emitted particles move although the system is not playing.
    const glm::vec3 before = p.Particles()[0].position;
    s.Frames(1);
    EXPECT_NE(p.Particles()[0].position, before);
}

TEST(ParticleSystem, AOneShotSystemStopsEmittingAtItsDurationAndPlayingWhenItsLastParticleDies) {
    ParticleScene s;
    ParticleSystemSettings settings = Quiet();
    settings.bursts = {{0.0f, 10}};
    settings.startLifetime = 0.5f;
    ParticleSystem& p = s.Add(settings);
    p.Play();
    // Half a second in, right at the end of their lifetime, the burst's particles are still
    // counted; 15 frames later they are gone.
    s.Frames(30);
    EXPECT_EQ(p.ParticleCount(), 10u);
    s.Frames(15);
    // An empty system still plays and emits until its duration is over, since a later burst could
    // still come.
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_TRUE(p.IsEmitting());
    EXPECT_EQ(p.ParticleCount(), 0u);  // the burst's particles lived half a second
    // That makes 61 frames, just past the duration of one second. No particle is left by then, so
    // emitting and playing have both ended.
    s.Frames(16);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsAlive());

    // Particles alive past the duration keep it playing.
    ParticleScene t;
    // With a lifetime of 2 s the burst outlives the duration: at 90 frames (1.5 s) emission is
    // over but the particles keep the system playing, and at 130 frames (about 2.2 s) they are
    // dead and it stops.
    settings.startLifetime = 2.0f;
    ParticleSystem& q = t.Add(settings);
    q.Play();
    t.Frames(90);
    EXPECT_FALSE(q.IsEmitting());
    EXPECT_TRUE(q.IsPlaying());
    t.Frames(40);
    EXPECT_FALSE(q.IsPlaying());
}

TEST(ParticleSystem, ALoopingSystemPlaysUntilStoppedAndStopLeavesItsParticlesUnlessCleared) {
    ParticleScene s;
    ParticleSystemSettings settings = Quiet();
    settings.looping = true;
    settings.rateOverTime = 10.0f;
    settings.startLifetime = 0.5f;
    ParticleSystem& p = s.Add(settings);
    p.Play();
    s.Frames(60 * 5);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_TRUE(p.IsEmitting());
    // 10 particles a second that live half a second leave about 5 alive at a time; 4 allows for
    // one at the edge of its life.
    EXPECT_GE(p.ParticleCount(), 4u);
    p.Stop();
    // Stop ends playing at once even with particles left, unlike a one-shot system that runs out
    // by itself. IsAlive is what still tells of the remaining particles.
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_GE(p.ParticleCount(), 4u);
    EXPECT_TRUE(p.IsAlive());
    // One frame more than the half-second lifetime, so even the newest particle has died.
    s.Frames(31);
    EXPECT_EQ(p.ParticleCount(), 0u);

    // A stopped system can be played again and emits as before.
    p.Play();
    s.Frames(60);
    ASSERT_GT(p.ParticleCount(), 0u);
    p.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p.ParticleCount(), 0u);
}

TEST(ParticleSystem, PlayAndStopReachActiveChildrenAndPlayOnAwakeStartsOnShow) {
    ParticleScene s;
    ParticleSystem& parent = s.Add(Quiet());
    engine::GameObject& child = s.scene.CreateObject("child", &parent.GetGameObject());
    ParticleSystem& kid = child.AddComponent<ParticleSystem>(Quiet());
    engine::GameObject& hidden = s.scene.CreateObject("hidden", &parent.GetGameObject());
    hidden.SetActive(false);
    ParticleSystemSettings awake = Quiet();
    awake.playOnAwake = true;
    // Added while its object is inactive, so playOnAwake does not start it yet, and the parent's
    // Play passes over it.
    ParticleSystem& later = hidden.AddComponent<ParticleSystem>(awake);
    parent.Play();
    EXPECT_TRUE(kid.IsPlaying());
    EXPECT_FALSE(later.IsPlaying());
    // Passing false limits the stop to this system; without it the children would be stopped too.
    parent.Stop(false);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(kid.IsPlaying());
    // Showing the object starts the system with no call to Play, and hiding it ends playing again.
    hidden.SetActive(true);
    EXPECT_TRUE(later.IsPlaying());
    hidden.SetActive(false);
    EXPECT_FALSE(later.IsPlaying());
}

// Each call builds its own scene, so two results can be alike only through the seeds. The fixed
// randomSeed counts only when autoSeed is false.
std::vector<glm::vec3> PositionsAfterABurst(std::uint64_t seed, bool autoSeed) {
    ParticleScene s(seed);
    ParticleSystemSettings settings = Quiet();
    // A speed range and a sphere make the positions depend on random draws; with one speed and one
    // direction different seeds could not be told apart.
    settings.startSpeed = {1.0f, 4.0f};
    settings.shape.type = ParticleShape::Sphere;
    settings.useAutoRandomSeed = autoSeed;
    settings.randomSeed = 77;
    ParticleSystem& p = s.Add(settings);
    p.Emit(25);
    s.Frames(20);
    std::vector<glm::vec3> out;
    for (const auto& particle : p.Particles()) out.push_back(particle.position);
    return out;
}

TEST(ParticleSystem, TheSameSceneSeedMakesTheSameParticlesAndAFixedSeedIgnoresIt) {
    // The positions are compared exactly, so a repeated seed must give the same draws in the same
    // order.
    EXPECT_EQ(PositionsAfterABurst(5, true), PositionsAfterABurst(5, true));
    EXPECT_NE(PositionsAfterABurst(5, true), PositionsAfterABurst(6, true));
    EXPECT_EQ(PositionsAfterABurst(5, false), PositionsAfterABurst(6, false));
}

TEST(ParticleSystem, GravityAndDragActOnVelocity) {
    ParticleScene s;
    ParticleSystemSettings settings = Quiet();
    settings.startSpeed = 0.0f;
    settings.gravityModifier = 1.0f;
    ParticleSystem& falling = s.Add(settings);
    // Add takes the settings by value, so these changes reach only the second system.
    settings.gravityModifier = 0.0f;
    settings.startSpeed = 4.0f;
    settings.drag = 1.0f;
    ParticleSystem& slowing = s.Add(settings);
    falling.Emit(1);
    slowing.Emit(1);
    s.Frames(60);
    // After one second at a modifier of 1 the speed equals the gravity constant, whatever the
    // frame steps.
    EXPECT_NEAR(falling.Particles()[0].velocity.y, -ParticleSystemSettings::kGravity, 0.01f);
    EXPECT_LT(falling.Particles()[0].position.y, -4.5f);
    const float speed = glm::length(slowing.Particles()[0].velocity);
    // Drag takes 1/60 of the speed away each frame: 4 * (59/60)^60 is about 1.459. Smooth decay
    // would give 4/e, about 1.472, which is outside the tolerance, so this fixes the per-frame
    // form.
    EXPECT_NEAR(speed, 4.0f * std::pow(1.0f - 1.0f / 60.0f, 60.0f), 0.01f);
}

TEST(ParticleSystem, ShapesPlaceAndAimNewParticles) {
    ParticleScene s;
    ParticleSystemSettings point = Quiet();
    point.shape.type = ParticleShape::Point;
    point.startSpeed = 2.0f;
    ParticleSystemSettings sphere = point;
    sphere.shape.type = ParticleShape::Sphere;
    sphere.shape.radius = 0.5f;
    ParticleSystemSettings cone = point;
    cone.shape.type = ParticleShape::Cone;
    cone.shape.radius = 0.0f;
    cone.shape.angle = 0.0f;
    ParticleSystem& a = s.Add(point);
    ParticleSystem& b = s.Add(sphere);
    ParticleSystem& c = s.Add(cone);
    // The cone's object faces +X.
    c.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // In world space the stored velocity is already turned by the object, so it can be compared
    // with the world's X axis directly. With no radius and no angle the cone has a single
    // direction, the object's forward.
    c.Settings().simulationSpace = ParticleSpace::World;
    for (ParticleSystem* p : {&a, &b, &c}) p->Emit(40);
    bool spread = false;
    for (const auto& p : a.Particles()) {
        EXPECT_EQ(p.position, glm::vec3(0.0f));
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // A point sends particles all ways, so at least one of the 40 should head clearly
        // downwards.
        spread = spread || p.velocity.y < -1.0f;
    }
    EXPECT_TRUE(spread);
    for (const auto& p : b.Particles()) {
        // The sphere is filled, not just its surface, so the radius is an upper limit.
        EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
        // Outwards: the velocity points the way the particle sits from the centre.
        if (glm::length(p.position) > 1e-3f) {
            // Particles born almost at the centre are passed over, since their offset is too small
            // to give a direction.
            EXPECT_GT(glm::dot(p.position, p.velocity), 0.0f);
        }
    }
    for (const auto& p : c.Particles()) {
        EXPECT_NEAR(p.velocity.x, 2.0f, 1e-4f);
        EXPECT_NEAR(p.velocity.z, 0.0f, 1e-4f);
    }
}

TEST(ParticleSystem, WorldParticlesStayWhereTheyWereBornLocalOnesMoveWithTheObject) {
    ParticleScene s;
    ParticleSystemSettings settings = Quiet();
    settings.startSpeed = 0.0f;
    settings.shape.type = ParticleShape::Point;
    settings.simulationSpace = ParticleSpace::World;
    ParticleSystem& world = s.Add(settings, {1, 0, 0});
    settings.simulationSpace = ParticleSpace::Local;
    ParticleSystem& local = s.Add(settings, {1, 0, 0});
    world.Emit(1);
    local.Emit(1);
    // The particles have no speed and no frame runs after the move, so only the simulation space
    // can make the two results differ.
    world.GetTransform().SetPosition({5, 0, 0});
    local.GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(world.WorldPosition(world.Particles()[0]), glm::vec3(1, 0, 0));
    EXPECT_EQ(local.WorldPosition(local.Particles()[0]), glm::vec3(5, 0, 0));
}

TEST(ParticleSystem, DrawsOneCameraFacingQuadPerParticleWithTheTransparentObjects) {
    ParticleScene s;
    auto& render = s.scene.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::GameObject& eye = s.scene.CreateObject("camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    // An unrotated camera looks along +Z, so from here it faces the system at the origin.
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>();
    ParticleSystemSettings settings = Quiet();
    settings.startSpeed = 0.0f;
    settings.startSize = 0.5f;
    ParticleSystem& p = s.Add(settings);
    s.Frames(1);
    EXPECT_FALSE(p.IsVisible());  // nothing to draw
    // A system without particles adds no empty item to the draw list.
    EXPECT_TRUE(render.BuildDrawList(s.scene).transparent.empty());

    p.Emit(3);
    s.Frames(1);
    EXPECT_TRUE(p.IsVisible());
    const engine::DrawList list = render.BuildDrawList(s.scene);
    ASSERT_EQ(list.transparent.size(), 1u);
    // The whole system is one item: three quads of two triangles make 18 indices, and four corners
    // each make 12 vertices.
    EXPECT_EQ(list.transparent[0].range.indexCount, 18u);
    EXPECT_EQ(list.transparent[0].material, p.SharedMaterial().get());
    ASSERT_EQ(list.transientVertices.size(), 12u);
    // Square to the camera (which looks along +Z), half the size each way.
    const glm::vec3 a = list.transientVertices[0].position;
    // Vertices 0 and 2 are opposite corners, so their difference is the quad's full width and
    // height, the start size of 0.5.
    const glm::vec3 c = list.transientVertices[2].position;
    EXPECT_NEAR(c.x - a.x, 0.5f, 1e-5f);
    EXPECT_NEAR(c.y - a.y, 0.5f, 1e-5f);
    EXPECT_NEAR(c.z - a.z, 0.0f, 1e-5f);
    // The test sets no material, so the system must supply a textured, transparent one itself.
    EXPECT_TRUE(p.SharedMaterial()->GetTexture());
    EXPECT_EQ(p.SharedMaterial()->Blend(), engine::BlendMode::Transparent);
}

TEST(ParticleSystem, SettingsReadFromAFileAreCheckedFieldByField) {
    engine::Log::SetEchoToStderr(false);
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "duration": -1, "looping": false, "startLifetime": [0.2, 0.6], "startSpeed": [1, 2, 3],
        "startColor": [1, 0, 0], "startColor2": [0, 0, 1, 0.5], "shape": {"type": "Sphere", "radius": 2},
        "bursts": [{"time": 0, "count": 5}, {"time": 0.1, "count": -2}], "maxParticles": 7
    })");
    engine::SettingsReader reader(doc, "effects/test.json");
    ParticleSystemSettings settings;
    settings.Read(reader);
    // Validate takes the fallback values as its first argument and the prefix for field names in
    // messages as its second. It repairs the settings in place and returns one message for each
    // problem.
    const std::vector<std::string> problems = settings.Validate(ParticleSystemSettings{}, "system.");
    EXPECT_EQ(settings.duration, 5.0f);
    EXPECT_FALSE(settings.looping);
    EXPECT_EQ(settings.startLifetime, engine::FloatRange(0.2f, 0.6f));
    // Two numbers make a range, but three do not, so the default of 5 stays.
    EXPECT_EQ(settings.startSpeed, engine::FloatRange(5.0f));
    // A colour without alpha gets 1, and startColor2 becomes the other end of the range.
    EXPECT_EQ(settings.startColor, engine::ColorRange({1, 0, 0, 1}, {0, 0, 1, 0.5f}));
    EXPECT_EQ(settings.shape.type, ParticleShape::Sphere);
    EXPECT_EQ(settings.shape.radius, 2.0f);
    // Only the burst with the negative count is dropped; its message names it by its place in the
    // file.
    ASSERT_EQ(settings.bursts.size(), 1u);
    EXPECT_EQ(settings.maxParticles, 7);
    ASSERT_EQ(problems.size(), 3u);
    // The value that could not be read is reported ahead of those that were read but out of range.
    EXPECT_NE(problems[0].find("\"system.startSpeed\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"system.duration\""), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("\"system.bursts[1]\""), std::string::npos) << problems[2];
}

}  // namespace
