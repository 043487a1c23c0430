#pragma once
// Base of every stage object that is not a device (walls, dust, magnet blocks, mice, rotating
// walls, stage coins, object movers). The generator calls OnStageStart on each of the stage's
// other objects, in the stage's order, once the whole stage exists and the stage's start
// callback has run.
#include "engine/core/component.h"

class StageObject : public engine::Component {
public:
    virtual void OnStageStart() {}
};
