// The templates make what the catalog says they make: the loader counts sockets and checks kinds
// by the catalog alone, before anything is built.
#include <gtest/gtest.h>

#include "game/devices/no_battery_object.h"
#include "game/power/hook_up_object.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/stage_model/stage_object.h"
#include "tests/game/stage/stage_fixture.h"

namespace {

using Templates = StageScene;

// Makes each catalog template in turn, checks the component its kind calls for, then compares its
// socket count with the declared one.
TEST_F(Templates, EveryTemplateMakesTheKindAndNumberOfSocketsItDeclares) {
    // Without this an empty catalog would skip the loop and leave the templates unchecked.
    ASSERT_FALSE(catalog->All().empty());
    for (const StageTemplate& t : catalog->All()) {
        SCOPED_TRACE(t.name);
        engine::GameObject* made = scene->Instantiate(t.name);
        ASSERT_NE(made, nullptr);
        const int sockets = static_cast<int>(made->GetComponentsInChildren<PlugSocket>(true).size());
        switch (t.kind) {
            case StageTemplateKind::Device: EXPECT_NE(made->GetComponent<NoBatteryObject>(), nullptr); break;
            case StageTemplateKind::Plug: EXPECT_NE(made->GetComponent<Plug>(), nullptr); break;
            case StageTemplateKind::HookUp: EXPECT_NE(made->GetComponentInChildren<HookUpObject>(true), nullptr); break;
            // A socket template that declares 0 sockets cannot pass: making none fails here, and
            // making one fails the equality check after the switch.
            case StageTemplateKind::Socket: EXPECT_GE(sockets, 1); break;
            case StageTemplateKind::Other: EXPECT_NE(made->GetComponentInChildren<StageObject>(true), nullptr); break;
            // These kinds have no component check, so the socket count below is their only test
            // besides being made at all.
            case StageTemplateKind::Floor:
            case StageTemplateKind::Skin:
            case StageTemplateKind::Part: break;
        }
        EXPECT_EQ(sockets, t.socketCount);
        // Removed before the next template is made, so instances do not pile up in the shared
        // scene.
        scene->DestroyImmediate(*made);
    }
    EXPECT_NE(catalog->Find("Phone"), nullptr);
    EXPECT_EQ(catalog->Find("PowerStrip3")->socketCount, 3);
    EXPECT_EQ(catalog->Find("PowerStrip2")->socketCount, 2);
}

}  // namespace
