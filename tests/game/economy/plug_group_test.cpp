// The plug page's viewer: the skin's pin on the viewer plug and its hole in the viewer socket, on
// the interface layer, the two sliding in; a second skin replaces the first one's pieces.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/economy/skin_window/item_group.h"

namespace {

class PlugGroupViewer : public ::testing::Test {
protected:
    PlugGroupViewer() {
        engine::Log::SetEchoToStderr(false);
        // The pin gets a child so that the layer check can look below the root: a layer set on the
        // pin alone would not reach the prong.
        scene.Templates().Register("Pin", [](engine::GameObject& root) { root.GetScene().CreateObject("Prong", &root); });
        scene.Templates().Register("Hole", [](engine::GameObject&) {});
        engine::GameObject& viewer = scene.CreateObject("Viewer");
        group = &viewer.AddComponent<PlugGroup>();
        engine::GameObject& plug = scene.CreateObject("ViewerPlug", &viewer);
        // Must be the first child of the plug, since the pin is expected under Child(0).
        scene.CreateObject("Body", &plug);
        group->plug = &plug;
        group->socket = &scene.CreateObject("ViewerSocket", &viewer);
        group->holePoint = &scene.CreateObject("HolePoint", group->socket.Get());
        group->plugView = &scene.CreateObject("PlugView", &viewer);
        group->deviceView = &scene.CreateObject("DeviceView", &viewer);
        // Starts hidden while the device view is left shown, so both visibility checks after
        // ShowSkinOnViewer see a real change.
        group->plugView->SetActive(false);
    }
    // Steps at 60 frames a second and rounds to the nearest frame: 0.5 s gives 30.5, cut to 30
    // frames.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.RunFrame();
    }
    engine::Scene scene;
    PlugGroup* group = nullptr;
};

TEST_F(PlugGroupViewer, ShowsThePinAndHoleOnTheInterfaceLayerAndSlidesThemIn) {
    // The position in the list decides the use: entry 1 names the pin template and entry 2 the
    // hole template. Entry 0 stays empty here.
    group->ShowSkinOnViewer(SkinInfo{.id = 1, .skins = {"", "Pin", "Hole"}, .name = "", .thumbnail = ""});
    EXPECT_TRUE(group->plugView->ActiveSelf());
    EXPECT_FALSE(group->deviceView->ActiveSelf());
    ASSERT_NE(group->PinObject(), nullptr);
    EXPECT_EQ(group->PinObject()->Parent(), &group->plug->Child(0));
    EXPECT_EQ(group->PinObject()->Child(0).Layer(), scene.Layers().NameToLayer("UI"));
    EXPECT_EQ(group->HoleObject()->Parent(), group->holePoint.Get());
    Seconds(0.5);
    EXPECT_LT(glm::distance(group->plug->GetTransform().LocalPosition(), PlugGroup::kPlugTo), 1e-4f);
    EXPECT_LT(glm::distance(group->socket->GetTransform().LocalPosition(), PlugGroup::kSocketTo), 1e-4f);

    // A handle turns false once its object is gone, where a raw pointer would dangle. No frame
    // runs before the check, so the first pin has to be gone by the time the second call returns.
    engine::Handle<engine::GameObject> oldPin(group->PinObject());
    group->ShowSkinOnViewer(SkinInfo{.id = 2, .skins = {"", "Pin", "Hole"}, .name = "", .thumbnail = ""});
    EXPECT_FALSE(oldPin);
    EXPECT_NE(group->PinObject(), nullptr);
}

}  // namespace
