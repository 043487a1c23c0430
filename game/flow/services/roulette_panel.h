#pragma once
// The remote value the game flow hands the roulette panel.
namespace flow {

class IRoulettePanel {
public:
    virtual ~IRoulettePanel() = default;
    virtual void SetIsSpinAfterAd(bool spinAfterAd) = 0;
};

// Until the roulette exists: it keeps the value.
class NoRoulettePanelYet final : public IRoulettePanel {
public:
    void SetIsSpinAfterAd(bool spinAfterAd) override { isSpinAfterAd = spinAfterAd; }
    bool isSpinAfterAd = false;
};

}  // namespace flow
