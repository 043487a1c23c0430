#pragma once
// The word of praise shown over a cleared stage.
namespace flow {

class IPositiveWordDisplay {
public:
    virtual ~IPositiveWordDisplay() = default;
    virtual void Init() = 0;
    virtual void ShowWord() = 0;
};

}  // namespace flow
