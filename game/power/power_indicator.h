#pragma once
// The lamp of a power strip: lit while the strip passes power on (one of its sockets holds a plug
// that has power), dark otherwise.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

class PlugSocket;

class PowerIndicator : public engine::Component {
public:
    engine::Handle<engine::Renderer> lamp;
    std::shared_ptr<engine::Material> lit, dark;
    std::vector<engine::Handle<PlugSocket>> sockets;

    // Whether power flows through one of the sockets now.
    bool PassesPower() const;

protected:
    void Start() override { Show(); }
    void LateUpdate() override { Show(); }

private:
    void Show();
};
