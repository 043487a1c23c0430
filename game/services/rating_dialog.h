#pragma once
// The store rating dialog the game flow opens at the start of some levels.
namespace flow {

class IRatingDialog {
public:
    virtual ~IRatingDialog() = default;
    virtual void ShowRateDialog() = 0;
};

}  // namespace flow
