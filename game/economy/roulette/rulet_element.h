#pragma once
// One slot of a prize wheel: a sector (two radially filled layers centred on the slot's axis) with
// its prize, coins or a locked plug skin. A skin slot keeps the skin it was given as long as that
// skin is still locked; once it is owned (or none is left) the slot pays its coins.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "game/economy/skin_table.h"

class Rulet;

class RuletElement : public engine::Component {
public:
    enum class RewardType { Coin = 0, Skin = 1 };

    struct ElementInfo {
        int Priority = 1;
        RewardType rewardType = RewardType::Coin;
        int Num = 1;
        engine::Color Color1{1.0f};
        engine::Color Color2{1.0f};
    };

    static constexpr float kFlashStep = 0.1f;
    static constexpr int kFlashSteps = 10;

    // Scene data.
    engine::Handle<engine::Image> image;   // the sector
    engine::Handle<engine::Image> image2;  // the highlight layer
    engine::Handle<engine::Text> coinNumText;
    engine::Handle<engine::GameObject> coinImage, skinBoxImage;
    engine::Handle<engine::Image> skinThumbnail;

    ElementInfo Info;
    int ID = 0;
    float ratio = 0;
    float rotationZ = 0;
    const SkinInfo* rewardSkinInfo = nullptr;
    engine::Handle<Rulet> wheel;

    void Init(const ElementInfo& info, float ratio, float rotationZ);
    // The slot's angle on screen, 0 to 360: its own turn plus the wheel's.
    float WorldAngle() const;
    // Under the pointer: the pointer lies in [-half, +half) of the sector about the slot's axis
    // (the wheel decides, so that neighbours never both claim an edge).
    bool IsSelect() const;
    engine::Routine FlashAnim();

private:
    void ChooseSkin();
};
