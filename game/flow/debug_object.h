#pragma once
// Scene utilities for objects that only developers see. A debug object stays active only in a
// development build; a test view (visible only while a scene is edited) is hidden at once.
#include "engine/core/component.h"

// True in builds made without NDEBUG.
bool IsDevelopmentBuild();

class DebugObject : public engine::Component {
public:
    explicit DebugObject(bool developmentBuild = IsDevelopmentBuild()) : developmentBuild_(developmentBuild) {}

protected:
    void Awake() override;

private:
    bool developmentBuild_;
};

class TestView : public engine::Component {
protected:
    void Awake() override;
};
