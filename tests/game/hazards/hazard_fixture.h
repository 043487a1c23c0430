#pragma once
// A stage with hazards built from the game's templates in a scene of its own, stepped frame by
// frame, with a drag controller for mice to listen to.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/power/player_controller.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/stage/stage_generator.h"
#include "tests/game/stage/stage_fixture.h"

class HazardScene : public StageScene {
protected:
    void SetUp() override {
        StageScene::SetUp();
        scene->MakeActive();
        controller = &scene->CreateObject("Player").AddComponent<PlayerController>();
    }

    static OtherObjectData Other(std::string kind, glm::vec3 at, glm::vec3 rot = glm::vec3(0.0f)) {
        OtherObjectData d;
        d.Obj = std::move(kind);
        d.Pos = at;
        d.Rot = rot;
        return d;
    }

    // Builds the stage and starts its other objects, as the generator does.
    StageInstance& Start(std::shared_ptr<StageData> data) {
        StageInstance& stage = Build(std::move(data));
        for (const auto& o : stage.OtherObjects()) {
            if (StageObject* s = o.Get()) s->OnStageStart();
        }
        Frames(1);
        return stage;
    }

    template <class T>
    T& OtherAt(StageInstance& stage, std::size_t index) {
        T* t = stage.OtherObjects().at(index).Get() ? stage.OtherObjects()[index]->GetGameObject().GetComponent<T>() : nullptr;
        EXPECT_NE(t, nullptr);
        return *t;
    }

    // What a drop does: the drag controller's plug-in event, the socket takes the plug, and a
    // spotted plug loses its power at once.
    void Drop(Plug& plug, PlugSocket& socket) {
        controller->OnPlugIn.Raise(&plug);
        socket.PlugIn(&plug);
        if (controller->IsFoundMouse) plug.OnDisconnected.Raise();
    }

    double Seconds() const { return scene->Time().time; }

    PlayerController* controller = nullptr;
};
