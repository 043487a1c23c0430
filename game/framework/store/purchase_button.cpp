/*
 * Connects kit buttons in a scene to PurchaseManager, one kind for buying a product and one for
 * restoring purchases. Both combine flags of their own with one the manager switches through
 * EnableButton, and Refresh writes the combined result to the kit button. The buying button moves
 * through its states in SetState, driven by product loads, presses and purchase results. Callbacks
 * hold a handle and check it first, because an answer may arrive after the component is gone.
 */
#include "game/framework/store/purchase_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

namespace VedazEvarav::Store {

const char* ToString(ButtonState state) {
    switch (state) {
        case ButtonState::Initializing: return "Initializing";
        case ButtonState::Unpurchased: return "Unpurchased";
        case ButtonState::Processing: return "Processing";
        case ButtonState::Purchased: return "Purchased";
        case ButtonState::Error: return "Error";
    }
    return "Error";
}

// Looked up on each use and null when the object has no kit button, so callers test the result.
QuillonUtilities::UGUIButton* PurchaseButton::Button() { return GetGameObject().GetComponent<QuillonUtilities::UGUIButton>(); }

void PurchaseButton::Start() {
    if (QuillonUtilities::UGUIButton* button = Button()) {
        engine::Handle<PurchaseButton> self(this);
        button->AddListener([self] {
            if (self) self->Press();
        });
    }
    // Sets the first state before the manager knows this button. AddButton then passes on the
    // manager's current flag, so a button that appears during a running purchase starts out
    // disabled.
    UpdateButton();
    PurchaseManager::Instance().AddButton(*this);
    registered_ = true;
}

void PurchaseButton::OnDestroy() {
    // A button destroyed before its Start was never added, so the manager is left alone.
    if (registered_) PurchaseManager::Instance().RemoveButton(*this);
    registered_ = false;
}

void PurchaseButton::UpdateButton() {
    PurchaseManager& manager = PurchaseManager::Instance();
    if (productId.empty()) {
        engine::Log::Error("PurchaseButton: the product id is empty");
        SetState(ButtonState::Error);
        return;
    }
    const bool owned = manager.HasProduct(productId);
    // Set before the load, whose answer can come inside the call and must have the last word.
    SetState(owned ? ButtonState::Purchased : ButtonState::Initializing);
    engine::Handle<PurchaseButton> self(this);
    manager.LoadProductInfo(
        productId,
        [self, owned](ProductPtr p) {
            if (!self) return;
            // An owned product that is not a consumable stays Purchased; a consumable can be
            // bought again even if its id is in the owned list.
            if (p->Type == ProductType::Consumable || !owned) self->SetState(ButtonState::Unpurchased);
            self->ShowTexts(*p);
        },
        [self](ProductPtr p, PurchaseError error) {
            if (!self) return;
            if (!p && error == PurchaseError::InvalidItem) engine::Log::Error("Catalog has no item with id: " + self->productId);
            self->SetState(ButtonState::Error);
            if (p) self->ShowTexts(*p);
        });
}

void PurchaseButton::Press() {
    if (!IsInteractable()) return;
    // Also set before the call, because a refusal can come back at once and must end in
    // Unpurchased, not be overwritten by Processing.
    SetState(ButtonState::Processing);
    engine::Handle<PurchaseButton> self(this);
    PurchaseManager::Instance().Purchase(
        productId,
        [self](ProductPtr product) {
            if (!self) return;
            self->SetState(product->Type == ProductType::Consumable ? ButtonState::Unpurchased : ButtonState::Purchased);
            self->onPurchaseComplete.Raise(product);
        },
        [self](ProductPtr product, PurchaseError error) {
            if (!self) return;
            // After a Processing refusal the manager's flag stays off, so the button is
            // Unpurchased but not pressable until the running purchase ends.
            self->SetState(ButtonState::Unpurchased);
            self->onPurchaseFailed.Raise(product, error);
        });
}

void PurchaseButton::SetState(ButtonState state) {
    // The event is raised last, so listeners already see the new state and the refreshed kit
    // button. It is raised on every call, also when the state does not change.
    state_ = state;
    isAvailableByState_ = state == ButtonState::Unpurchased;
    Refresh();
    onChangeButtonState.Raise(state);
}

void PurchaseButton::EnableButton(bool enable) {
    isAvailableByManager_ = enable;
    Refresh();
}

void PurchaseButton::Refresh() {
    if (QuillonUtilities::UGUIButton* button = Button()) button->SetInteractable(IsInteractable());
}

void PurchaseButton::ShowTexts(const Product& product) {
    const ProductMetadata m = product.GetMetadata();
    if (auto* l = titleLabel.Get()) l->SetText(m.localizedTitle);
    if (auto* l = descriptionLabel.Get()) l->SetText(m.localizedDescription);
    if (auto* l = priceLabel.Get()) l->SetText(m.localizedPriceString);
}

// --- restore ---------------------------------------------------------------------------------------

void RestoreButton::Awake() {
    isAvailableBySupported_ = PurchaseManager::IsPlatformToRestore();
    if (isAvailableBySupported_) {
        PurchaseManager::Instance().AddButton(*this);
        Refresh();
        return;
    }
    // The support flag is false here, so Refresh makes the kit button unpressable. With None the
    // button keeps its look, but Press still returns early.
    switch (actionOnNonSupported) {
        case ActionOnNonSupported::None: break;
        case ActionOnNonSupported::DisableButtonInteractive: Refresh(); break;
        case ActionOnNonSupported::DeactivateGameObject: GetGameObject().SetActive(false); break;
        case ActionOnNonSupported::DestroyGameObject: GetScene().Destroy(GetGameObject()); break;
    }
}

void RestoreButton::Start() {
    if (auto* button = GetGameObject().GetComponent<QuillonUtilities::UGUIButton>()) {
        engine::Handle<RestoreButton> self(this);
        button->AddListener([self] {
            if (self) self->Press();
        });
    }
}

void RestoreButton::Press() {
    if (!IsInteractable()) return;
    // A flag apart from the manager's one, so the manager enabling all buttons does not release
    // this button before its own answer has arrived.
    isAvailableByRestoring_ = false;
    Refresh();
    engine::Handle<RestoreButton> self(this);
    auto back = [self] {
        if (!self) return;
        self->isAvailableByRestoring_ = true;
        self->Refresh();
    };
    // Success and failure both end in the same step, which makes the button pressable again.
    PurchaseManager::Instance().RestorePurchases(back, [back](PurchaseError) { back(); });
}

void RestoreButton::EnableButton(bool enable) {
    isAvailableByManager_ = enable;
    Refresh();
}

void RestoreButton::Refresh() {
    if (auto* button = GetGameObject().GetComponent<QuillonUtilities::UGUIButton>()) button->SetInteractable(IsInteractable());
}

void RestoreButton::OnDestroy() {
    if (isAvailableBySupported_) PurchaseManager::Instance().RemoveButton(*this);
}

}  // namespace VedazEvarav::Store
