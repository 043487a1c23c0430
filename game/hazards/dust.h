#pragma once
// A bit of dust on the floor (on the layer "Dust": it hides a cable from a mouse). A robot vacuum
// that comes near sucks it in.
#include "engine/core/handle.h"
#include "game/stage_model/stage_object.h"

class DustCleaner;

class Dust : public StageObject {
public:
    static constexpr float kSuckSeconds = 0.3f;

    bool IsSucked() const { return sucker_.Get() != nullptr || gone_; }
    void Sucked(DustCleaner& target);

protected:
    void Start() override;

private:
    static engine::Routine FlyIn(Dust& dust);

    engine::Handle<DustCleaner> sucker_;
    bool gone_ = false;
};
