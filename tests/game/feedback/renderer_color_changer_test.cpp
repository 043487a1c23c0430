// The colour changer over a group of renderers: defaults from the first material, an override
// that leaves the given materials untouched and survives a material swap, slot-wise material
// replacement, shaders, and the cases with nothing to change.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/feedback/renderer_color_changer.h"

namespace {

using QuillonUtilities::MaterialShader;
using QuillonUtilities::RendererColorChanger;

// Both renderers live in the scene, and the raw pointers only refer to them, so they are good only
// while their objects exist. The glass material is used by both the body and the cap's second
// slot, which lets the tests see whether a colour change leaks through a shared material.
struct Bulb {
    engine::Scene scene;
    std::shared_ptr<engine::Material> glass = engine::Material::Create({0.8f, 0.8f, 0.8f, 1}, "glass");
    std::shared_ptr<engine::Material> metal = engine::Material::Create({0.3f, 0.3f, 0.3f, 1}, "metal");
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* cap = nullptr;
    RendererColorChanger* changer = nullptr;

    Bulb() {
        engine::Log::SetEchoToStderr(false);
        engine::GameObject& root = scene.CreateObject("bulb");
        body = &scene.CreateObject("body", &root).AddComponent<engine::MeshRenderer>(engine::shapes::Sphere(), glass);
        cap = &scene.CreateObject("cap", &root).AddComponent<engine::MeshRenderer>(engine::shapes::Box(), nullptr);
        cap->SetSharedMaterials({metal, glass});
        // Filled in before it wakes, as a template does.
        root.SetActive(false);
        changer = &root.AddComponent<RendererColorChanger>();
        changer->rends = {body, cap};
        // Waking the root is the step at which the changer reads its defaults, so rends has to be
        // filled by now. The body comes first in rends, which makes the default 0.8 grey from the
        // glass and not 0.3 from the metal.
        root.SetActive(true);
    }
};

TEST(RendererColorChanger, ReadsItsDefaultsFromTheFirstRendererAndIgnoresTheCurrentColour) {
    Bulb b;
    EXPECT_EQ(b.changer->defaultColor, glm::vec4(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(b.changer->CurrentColor, b.changer->defaultColor);
    EXPECT_EQ(b.changer->defaultShader, MaterialShader{});
    // The colour asked for equals CurrentColor, so the call is ignored. The next check compares
    // pointers, not colours, because a copy in the same grey would look alike.
    b.changer->SetColor(b.changer->defaultColor);
    EXPECT_EQ(b.body->SharedMaterial(), b.glass);  // nothing copied, nothing changed
}

TEST(RendererColorChanger, AnOverrideColoursEveryRendererWithoutTouchingTheSharedMaterials) {
    Bulb b;
    const glm::vec4 yellow{1, 0.921569f, 0.0156863f, 1};
    b.changer->SetColor(yellow);
    EXPECT_EQ(b.body->SharedMaterial()->Color(), yellow);
    ASSERT_EQ(b.cap->SharedMaterials().size(), 2u);
    EXPECT_EQ(b.cap->SharedMaterials()[0]->Color(), yellow);
    EXPECT_EQ(b.cap->SharedMaterials()[1]->Color(), yellow);
    // The override sits on copies made per renderer. Were it written to the shared materials,
    // glass would be yellow here, along with anything else that uses it.
    EXPECT_EQ(b.glass->Color(), glm::vec4(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(b.metal->Color(), glm::vec4(0.3f, 0.3f, 0.3f, 1));
    // Recolouring reuses the copies.
    const engine::Material* copy = b.body->SharedMaterial().get();
    b.changer->SetColor({0, 0, 1, 1});
    EXPECT_EQ(b.body->SharedMaterial().get(), copy);
    b.changer->SetDefaultColor();
    EXPECT_EQ(b.body->SharedMaterial()->Color(), glm::vec4(0.8f, 0.8f, 0.8f, 1));

    // A new material underneath keeps the override.
    b.changer->SetColor(yellow);
    auto phone = engine::Material::Create({0, 0.5f, 1, 1}, "phone");
    phone->SetTexture(engine::Texture::Checker(4, 2, 0xffffffffu, 0x000000ffu));
    // The body now needs the phone's texture and the yellow override at once, so the changer has
    // to put the override back on top of the new material.
    b.changer->SetMaterial(phone);
    EXPECT_EQ(b.body->SharedMaterial()->Color(), yellow);
    EXPECT_EQ(b.body->SharedMaterial()->GetTexture(), phone->GetTexture());
    // Reading the defaults again takes the new material's colour and drops the override.
    b.changer->RegetDefaultColor();
    EXPECT_EQ(b.changer->defaultColor, glm::vec4(0, 0.5f, 1, 1));
    // Pointer equality shows that the override copy is gone and the renderer holds the phone
    // material itself.
    EXPECT_EQ(b.body->SharedMaterial(), phone);
}

// The entries of indexes go by position with rends. An empty entry replaces the whole renderer,
// and slot numbers count from zero, so {1} turns the cap's {metal, glass} into {metal, red}.
TEST(RendererColorChanger, IndexDataReplacesOnlyTheListedSlots) {
    Bulb b;
    auto red = engine::Material::Create({1, 0, 0, 1}, "red");
    b.changer->indexes = {{}, {{1}}};  // the body whole, the cap's second slot
    b.changer->SetMaterial(red);
    EXPECT_EQ(b.body->SharedMaterial(), red);
    ASSERT_EQ(b.cap->SharedMaterials().size(), 2u);
    EXPECT_EQ(b.cap->SharedMaterials()[0], b.metal);
    EXPECT_EQ(b.cap->SharedMaterials()[1], red);
}

TEST(RendererColorChanger, ShadersAndTheEmissionProperty) {
    Bulb b;
    b.changer->SetShader({false, engine::BlendMode::Transparent, true});
    EXPECT_FALSE(b.body->SharedMaterial()->Lit());
    EXPECT_EQ(b.cap->SharedMaterials()[1]->Blend(), engine::BlendMode::Transparent);
    // As with colours, the shader goes onto copies, so the original glass stays lit.
    EXPECT_TRUE(b.glass->Lit());
    b.changer->SetDefaultShader();
    EXPECT_TRUE(b.body->SharedMaterial()->Lit());
    EXPECT_EQ(b.body->SharedMaterial()->Color(), b.glass->Color());

    b.changer->colorPropertyName = "_EmissionColor";
    // With this property name the colour goes to the emission, which takes red, green and blue and
    // has no alpha. The base colour stays as it was.
    b.changer->SetColor({1, 0.5f, 0, 1});
    EXPECT_EQ(b.body->SharedMaterial()->Emission(), glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(b.body->SharedMaterial()->Color(), b.glass->Color());
}

TEST(RendererColorChanger, MissingRenderersAreSkippedAndNoneKeepsTheDefaults) {
    Bulb b;
    // The destroyed body leaves a dead entry at the front of rends. SetColor must pass over it and
    // still reach the cap. From here on b.body must not be used.
    b.scene.DestroyImmediate(b.body->GetGameObject());
    b.changer->SetColor({1, 0, 0, 1});
    EXPECT_EQ(b.cap->SharedMaterials()[0]->Color(), glm::vec4(1, 0, 0, 1));

    engine::GameObject& empty = b.scene.CreateObject("empty");
    // This object is already active, so the changer wakes with no renderers and falls back to
    // white. A later SetColor is still remembered in CurrentColor although nothing can show it.
    auto& lonely = empty.AddComponent<RendererColorChanger>();
    EXPECT_EQ(lonely.defaultColor, glm::vec4(1.0f));
    lonely.SetColor({0, 1, 0, 1});
    lonely.SetMaterial(engine::Material::Create({1, 1, 1, 1}));
    EXPECT_EQ(lonely.CurrentColor, glm::vec4(0, 1, 0, 1));
}

}  // namespace
