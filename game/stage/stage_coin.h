#pragma once
// What the clear rule of a coin stage asks of a coin placed in the stage: has it been taken.
// Stage coins implement it beside their StageObject base.
class IStageCoin {
public:
    virtual ~IStageCoin() = default;
    virtual bool IsGet() const = 0;
};
