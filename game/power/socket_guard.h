#pragma once
// The one who keeps watch over a guarded outlet (the mouse beside it). The outlet asks before it
// springs its trap, and goes on asking while the trap runs; the power library knows the guard
// only through this, so it never reaches into the hazards that keep watch.
class SocketGuard {
public:
    virtual ~SocketGuard() = default;
    // False once the guard can bite no more (knocked out, or carried off).
    virtual bool CanBite() const = 0;
};
