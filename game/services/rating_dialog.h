#pragma once
// The store rating dialog the game flow opens at the start of some levels.
namespace flow {

class IRatingDialog {
public:
    virtual ~IRatingDialog() = default;
    virtual void ShowRateDialog() = 0;
};

// Until the rating dialog exists: nothing is shown; requests are counted.
class NoRatingDialogYet final : public IRatingDialog {
public:
    void ShowRateDialog() override { ++requests; }
    int requests = 0;
};

}  // namespace flow
