#pragma once
// A stage object that moves the stage objects under it back and forth along their local X,
// between +width and -width, at a constant speed, for as long as it exists.
#include <vector>

#include "engine/core/handle.h"
#include "game/stage_model/stage_object.h"

class ObjectMoveController : public StageObject {
public:
    float width = 5.0f;
    float speed = 5.0f;  // units per second

    // The stage objects found in itself and its children at creation, itself included.
    const std::vector<engine::Handle<StageObject>>& Objects() const { return objects_; }

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Routine MoveForever(ObjectMoveController& controller, engine::Handle<StageObject> object);

    std::vector<engine::Handle<StageObject>> objects_;
};
