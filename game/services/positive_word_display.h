#pragma once
// The word of praise shown over a cleared stage.
namespace flow {

class IPositiveWordDisplay {
public:
    virtual ~IPositiveWordDisplay() = default;
    virtual void Init() = 0;
    virtual void ShowWord() = 0;
};

// Until the word display exists: nothing is shown; calls are counted.
class NoPositiveWordDisplayYet final : public IPositiveWordDisplay {
public:
    void Init() override { ++inits; }
    void ShowWord() override { ++words; }
    int inits = 0;
    int words = 0;
};

}  // namespace flow
