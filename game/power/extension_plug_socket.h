#pragma once
// An extension: a socket at the end of its own cable and plug. It has power only while its own
// plug has, and passes power (and its loss) on to the plug put in it, so extensions chain.
#include "game/power/plug_socket.h"

class MyRope;

class ExtensionPlugSocket : public PlugSocket {
public:
    // Scene data: the extension's own plug and cable.
    engine::Handle<Plug> plug;
    void SetRope(MyRope* rope);
    MyRope* Rope() const { return rope_.Get(); }

    bool IsCharged() const { return isCharged_; }
    std::string_view Kind() const override { return "ExtensionPlugSocket"; }

    void PlugIn(Plug* plug) override;

protected:
    // Listens to the own plug as soon as the extension exists (or, when the plug is set later, at
    // Start), so that power reaching the own plug while the stage is being built is not missed;
    // the cable is initialised at Start.
    void Awake() override;
    void Start() override;

private:
    void Wire();
    void OnOwnPlugConnected();
    void OnOwnPlugDisconnected();

    engine::Handle<MyRope> rope_;
    bool isCharged_ = false;
    bool wired_ = false;
};
