#pragma once
// A coin placed in the stage, as the clear rule of a coin stage and the laser's beam see it: has
// it been taken, and take it. Stage coins implement it beside their StageObject base.
class IStageCoin {
public:
    virtual ~IStageCoin() = default;
    virtual bool IsGet() const = 0;
    virtual void GetCoin() = 0;
};
