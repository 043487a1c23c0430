#pragma once
// A button that buys one product (on an object with a kit button): its state follows the store and
// the owned list, it takes presses only while Unpurchased and while no purchase runs, and it shows
// the store's title, description and price on the labels that are set.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/framework/store/purchase_adapter.h"
#include "game/framework/store/purchase_manager.h"
#include "game/kit/game_event.h"

namespace QuillonUtilities {
class AbstractUGUIText;
class UGUIButton;
}  // namespace QuillonUtilities

namespace VedazEvarav::Store {

enum class ButtonState : std::int32_t { Initializing = 0, Unpurchased = 1, Processing = 2, Purchased = 3, Error = 4 };
const char* ToString(ButtonState state);

class PurchaseButton : public engine::Component, public IPurchaseButton {
public:
    // Scene data.
    std::string productId;
    engine::Handle<QuillonUtilities::AbstractUGUIText> titleLabel, descriptionLabel, priceLabel;

    QuillonUtilities::GameEvent<ButtonState> onChangeButtonState;
    QuillonUtilities::GameEvent<ProductPtr> onPurchaseComplete;
    QuillonUtilities::GameEvent<ProductPtr, PurchaseError> onPurchaseFailed;

    ButtonState State() const { return state_; }
    bool IsInteractable() const { return isAvailableByState_ && isAvailableByManager_; }
    // As a press of the button would.
    void Press();

    void UpdateButton() override;
    void EnableButton(bool enable) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetState(ButtonState state);
    void Refresh();
    void ShowTexts(const Product& product);
    QuillonUtilities::UGUIButton* Button();

    ButtonState state_ = ButtonState::Initializing;
    bool isAvailableByState_ = false;
    bool isAvailableByManager_ = true;
    bool registered_ = false;
};

// Restores earlier purchases where the platform supports it; elsewhere, by
// `actionOnNonSupported`, it is made unpressable, hidden (the default) or destroyed.
class RestoreButton : public engine::Component, public IPurchaseButton {
public:
    enum class ActionOnNonSupported { None = 0, DisableButtonInteractive = 1, DeactivateGameObject = 2, DestroyGameObject = 3 };
    ActionOnNonSupported actionOnNonSupported = ActionOnNonSupported::DeactivateGameObject;

    bool IsInteractable() const { return isAvailableBySupported_ && isAvailableByRestoring_ && isAvailableByManager_; }
    void Press();
    void UpdateButton() override { Refresh(); }
    void EnableButton(bool enable) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    bool isAvailableBySupported_ = false, isAvailableByRestoring_ = true, isAvailableByManager_ = true;
};

}  // namespace VedazEvarav::Store
