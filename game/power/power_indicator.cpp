#include "game/power/power_indicator.h"

#include "game/power/plug.h"
#include "game/power/plug_socket.h"

bool PowerIndicator::PassesPower() const {
    for (const auto& handle : sockets) {
        const PlugSocket* socket = handle.Get();
        // A plain socket always has power: a plug in it is powered.
        if (socket && socket->IsConnecting() && socket->ConnectingPlug()) return true;
    }
    return false;
}

void PowerIndicator::Show() {
    engine::Renderer* r = lamp.Get();
    const std::shared_ptr<engine::Material>& wanted = PassesPower() ? lit : dark;
    if (r && wanted && r->SharedMaterial() != wanted) r->SetSharedMaterial(wanted);
}
