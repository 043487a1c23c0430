/*
 * Dresses one slot from its prize data and share: fills the layers, settles whether it pays a skin
 * or coins, shows the matching parts and turns the slot to its angle. The wheel calls Init again
 * whenever it is laid again, so it has to work on a slot that was set up before. Whether the slot
 * has won is asked of the wheel, not decided here.
 */
#include "game/economy/roulette/rulet_element.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/skin_thumbnail_sprite.h"
#include "game/economy/roulette/rulet.h"
#include "game/economy/skin_data_manager.h"

void RuletElement::ChooseSkin() {
    if (Info.rewardType != RewardType::Skin) return;
    Cordane::SkinDataManager* skins = Cordane::SkinDataManager::Instance();
    // A skin won since (here or elsewhere) is not offered again.
    if (rewardSkinInfo && skins && skins->IsUnlocked(SkinGroup::Plug, rewardSkinInfo->id)) rewardSkinInfo = nullptr;
    if (!rewardSkinInfo && skins) rewardSkinInfo = skins->GetLockedSkin(SkinGroup::Plug);
    // Changes the slot's own copy, so later lays keep it on coins; ReMake starts again from the
    // wheel's unchanged entries.
    if (!rewardSkinInfo) Info.rewardType = RewardType::Coin;
}

void RuletElement::Init(const ElementInfo& info, float r, float rotation) {
    Info = info;
    ratio = r;
    rotationZ = rotation;
    for (engine::Image* layer : {image.Get(), image2.Get()}) {
        if (!layer) continue;
        layer->SetFillAmount(ratio);
        // The fill runs clockwise from the slot's axis; half of it back centres it there.
        layer->GetGameObject().GetComponent<engine::RectTransform>()->SetRotationZ(180.0f * ratio);
    }
    if (auto* i = image.Get()) i->SetColor(Info.Color1);
    if (auto* i = image2.Get()) i->SetColor(Info.Color2);
    // Must come before the parts below are shown or hidden, since it may turn a skin prize into
    // coins.
    ChooseSkin();
    if (auto* t = coinNumText.Get()) {
        t->SetText(std::to_string(Info.Num));
        t->SetOutline(true, Info.Color2, {4, 4});
        t->GetGameObject().SetActive(Info.rewardType == RewardType::Coin);
    }
    if (auto* o = coinImage.Get()) o->SetActive(Info.rewardType == RewardType::Coin);
    if (auto* o = skinBoxImage.Get()) o->SetActive(Info.rewardType == RewardType::Skin);
    if (auto* thumb = skinThumbnail.Get(); thumb && rewardSkinInfo) thumb->SetSprite(SkinThumbnail(*rewardSkinInfo));
    GetGameObject().GetComponent<engine::RectTransform>()->SetRotationZ(rotationZ);
}

float RuletElement::WorldAngle() const {
    float angle = rotationZ;
    for (engine::GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (auto* rect = o->GetComponent<engine::RectTransform>()) angle += rect->RotationZ();
    }
    // Whole turns drop out: 3330 from the wheel plus 135 of its own is 3465, which gives 225.
    float a = std::fmod(angle, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

bool RuletElement::IsSelect() const {
    const Rulet* w = wheel.Get();
    return w && w->GetSelectElement() == this;
}

engine::Routine RuletElement::FlashAnim() {
    engine::Image* layer = image2.Get();
    if (!layer) co_return;
    engine::Handle<engine::Image> h(layer);
    // Kept so that the layer gets its colour back. Even steps show white and odd ones this colour:
    // ten steps of 0.1 s make five flashes in one second.
    const engine::Color remembered = layer->GetColor();
    for (int step = 0; step < kFlashSteps; ++step) {
        if (h) h->SetColor(step % 2 == 0 ? engine::Color{1, 1, 1, 1} : remembered);
        co_await engine::Seconds(kFlashStep);
    }
    if (h) h->SetColor(remembered);
}
