#pragma once
// The gauge of the four stages of a level, above the stage.
namespace flow {

class ILevelProgressGauge {
public:
    virtual ~ILevelProgressGauge() = default;
    virtual void Init() = 0;
    virtual void Refresh(int currentStageIndex) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace flow
