/*
 * Keeps the list of owned products, stores it in the encrypted prefs, and stands between the
 * purchase buttons and the adapter. Connect loads the list and then builds the adapter, whose hook
 * records each processed purchase and reports it. Purchase and RestorePurchases switch the
 * registered buttons off while they run and wrap the caller's callbacks to switch them on again.
 * Without an adapter, loads and purchases fail at once with FailedToInitalize. The buttons are
 * held as plain pointers, so each must remove itself before it is destroyed.
 */
#include "game/framework/store/purchase_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/settings_reader.h"
#include "game/kit/application_status_detector.h"
#include "game/persistence/encrypted_prefs.h"

namespace VedazEvarav::Store {

// The inner pair starts with a string, so the JSON library builds an object, for example
// {"PurchasedProducts":["a","b"]}.
void to_json(nlohmann::json& j, const PurchaseData& d) { j = {{"PurchasedProducts", d.PurchasedProducts}}; }

// A document of the wrong shape throws, while single bad entries are dropped: ["a",3,"a","b"]
// gives a and b. The list thus holds no id twice, a rule RegisterPurchasedProduct keeps as well.
void from_json(const nlohmann::json& j, PurchaseData& d) {
    d.PurchasedProducts.clear();
    if (!j.is_object() || !j.contains("PurchasedProducts") || !j["PurchasedProducts"].is_array()) {
        throw nlohmann::json::type_error::create(302, "no list PurchasedProducts", &j);
    }
    for (const auto& id : j["PurchasedProducts"]) {
        if (id.is_string() && std::find(d.PurchasedProducts.begin(), d.PurchasedProducts.end(), id.get<std::string>()) == d.PurchasedProducts.end()) {
            d.PurchasedProducts.push_back(id.get<std::string>());
        }
    }
}

namespace {

using IOUtility::EncryptedPrefs;

// Hands its argument back so a caller can log and leave in one condition. When either callback is
// missing, neither is called.
bool Missing(bool missing, const char* name) {
    if (missing) engine::Log::Error(std::string("PurchaseManager: argument error: ") + name + " must not be null");
    return missing;
}

}  // namespace

PurchaseManager::PurchaseManager() = default;
PurchaseManager::~PurchaseManager() = default;

void PurchaseManager::Read(engine::SettingsReader& r) { r.ReportUnknownFields(); }

void PurchaseManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    // With nothing stored the manager starts with an empty list.
    data_ = EncryptedPrefs::LoadEncryptedObject<PurchaseData>(PurchaseDataKey).value_or(PurchaseData{});
}

void PurchaseManager::Connect(PurchaseService& service, Services services) {
    // Drops the old adapter and also the registered buttons, so buttons added before Connect have
    // to be added again.
    Disconnect();
    // The store may belong to another save folder than the one read at first use.
    initialized_ = false;
    // The list and services_ must be in place before the adapter is built: its constructor starts
    // the service, and a purchase delivered during that start is recorded in data_ and reported
    // through services_.
    Init();
    services_ = std::move(services);
    auto reachable = services_.networkReachable ? services_.networkReachable : [] { return ApplicationStatusDetector::HasNetworkConnection(); };
    adapter_ = std::make_unique<EngineIapPurchaseAdapter>(
        service,
        [this](const Product& product) {
            // Recorded before it is reported. Consumables and products already owned are not added
            // to the list, but their purchase is still reported.
            RegisterPurchasedProduct(product);
            if (services_.sendPurchaseEvent) services_.sendPurchaseEvent(product);
        },
        std::move(reachable));
}

void PurchaseManager::Disconnect() {
    adapter_.reset();
    services_ = {};
    buttons_.clear();
    isAvailableButton_ = true;
}

const std::vector<std::string>& PurchaseManager::PurchasedProducts() const { return data_.PurchasedProducts; }

bool PurchaseManager::HasProduct(const std::string& productId) const {
    return std::find(data_.PurchasedProducts.begin(), data_.PurchasedProducts.end(), productId) != data_.PurchasedProducts.end();
}

bool PurchaseManager::HasAnyOfProduct(const std::vector<std::string>& productIds) const {
    // An empty id does not count as owned, even if the stored list holds one; an empty list of ids
    // gives false.
    return std::any_of(productIds.begin(), productIds.end(), [this](const std::string& id) { return !id.empty() && HasProduct(id); });
}

ProductPtr PurchaseManager::GetProduct(const std::string& productId) const { return adapter_ ? adapter_->GetProduct(productId) : nullptr; }

void PurchaseManager::LoadProductInfo(const std::string& productId, IPurchaseAdapter::ProductSuccess onSuccess, IPurchaseAdapter::ProductFailure onFailure) {
    if (Missing(!onSuccess, "onSuccess") || Missing(!onFailure, "onFailure")) return;
    if (!adapter_) {
        onFailure(nullptr, Error::FailedToInitalize);
        return;
    }
    adapter_->LoadProductInfo(productId, std::move(onSuccess), std::move(onFailure));
}

void PurchaseManager::LoadProductsInfo(IPurchaseAdapter::ProductsSuccess onSuccess, IPurchaseAdapter::Failure onFailure) {
    if (Missing(!onSuccess, "onSuccess") || Missing(!onFailure, "onFailure")) return;
    if (!adapter_) {
        onFailure(Error::FailedToInitalize);
        return;
    }
    adapter_->LoadProductsInfo(std::move(onSuccess), std::move(onFailure));
}

void PurchaseManager::Purchase(const std::string& productId, IPurchaseAdapter::ProductSuccess onSuccess, IPurchaseAdapter::ProductFailure onFailure) {
    if (Missing(!onSuccess, "onSuccess") || Missing(!onFailure, "onFailure")) return;
    if (!adapter_) {
        onFailure(nullptr, Error::FailedToInitalize);
        return;
    }
    // Done before the adapter is asked, since it can refuse inside the call and the failure
    // callback must find the buttons already off to turn them on again.
    DisableAllButtons();
    adapter_->Purchase(
        productId,
        [this, onSuccess](ProductPtr product) {
            // The caller comes last, so what it does to its own button is not overwritten by the
            // update. UpdateAllButtons already sees the new product, because the adapter's hook
            // has recorded it by then.
            EnableAllButtons();
            UpdateAllButtons();
            onSuccess(std::move(product));
        },
        [this, onFailure](ProductPtr product, Error error) {
            // Refused because another purchase runs: that one re-enables the buttons when it ends.
            if (error != Error::Processing) EnableAllButtons();
            onFailure(std::move(product), error);
        });
}

void PurchaseManager::RestorePurchases(IPurchaseAdapter::Success onSuccess, IPurchaseAdapter::Failure onFailure) {
    if (Missing(!onSuccess, "onSuccess") || Missing(!onFailure, "onFailure")) return;
    // Each refusal below switches the buttons on again before the caller hears of it, so the
    // caller may press or ask again from its callback.
    DisableAllButtons();
    if (!IsPlatformToRestore()) {
        EnableAllButtons();
        onFailure(Error::NotSupported);
        return;
    }
    if (!ApplicationStatusDetector::HasNetworkConnection()) {
        EnableAllButtons();
        onFailure(Error::NetworkUnavailable);
        return;
    }
    adapter_->RestorePurchases(
        [this, onSuccess] {
            EnableAllButtons();
            UpdateAllButtons();
            onSuccess();
        },
        [this, onFailure](Error error) {
            EnableAllButtons();
            onFailure(error);
        });
}

void PurchaseManager::RegisterPurchasedProduct(const Product& product) {
    if (product.Type == ProductType::Consumable) return;
    // A repeated delivery stops here, without another save or another onRegistered call. For a new
    // product onRegistered runs after the save.
    if (HasProduct(product.ProductId)) return;
    data_.PurchasedProducts.push_back(product.ProductId);
    Save();
    engine::Log::Info("PurchaseManager: owns " + product.ProductId);
    if (services_.onRegistered) services_.onRegistered(product.ProductId);
}

void PurchaseManager::UpdateSubscriptionStatus(const std::vector<std::string>& targets) {
    std::vector<std::string> kept;
    for (const std::string& id : data_.PurchasedProducts) {
        const bool targeted = std::find(targets.begin(), targets.end(), id) != targets.end();
        // Null for ids that are not targeted and also when the adapter or the service is not
        // ready, so those ids are kept: an unanswered question does not cost the player a product.
        // A non-null product also means adapter_ is set for the check below.
        ProductPtr product = targeted ? GetProduct(id) : nullptr;
        if (product && product->Type == ProductType::Subscription && !adapter_->IsValidProduct(*product)) {
            engine::Log::Info("PurchaseManager : RemoveProductId - " + id);
            continue;
        }
        // With a, b and c owned and b a targeted subscription that fails the check, a and c remain
        // in their old order.
        kept.push_back(id);
    }
    data_.PurchasedProducts = std::move(kept);
    Save();
}

void PurchaseManager::ResetData() {
    EncryptedPrefs::DeleteEncryptedKey(PurchaseDataKey);
    EncryptedPrefs::Save();
    // Emptied before the buttons update, because they ask HasProduct for their state. initialized_
    // stays set, so Init does not read the prefs again.
    data_ = PurchaseData{};
    UpdateAllButtons();
}

void PurchaseManager::Save() { EncryptedPrefs::SaveEncryptedObject(PurchaseDataKey, data_); }

void PurchaseManager::AddButton(IPurchaseButton& button) {
    // Adding a button twice keeps one entry, but the current flag is passed on each time.
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
    button.EnableButton(isAvailableButton_);
}

void PurchaseManager::RemoveButton(IPurchaseButton& button) { std::erase(buttons_, &button); }

void PurchaseManager::UpdateAllButtons() {
    // A button may remove itself while it updates.
    const std::vector<IPurchaseButton*> buttons = buttons_;
    for (IPurchaseButton* b : buttons) {
        // The pointer is looked up in the live list before it is used, so a button removed by an
        // earlier one's update is skipped.
        if (std::find(buttons_.begin(), buttons_.end(), b) != buttons_.end()) b->UpdateButton();
    }
}

void PurchaseManager::EnableAllButtons() {
    // Remembered as well as sent out, so that a button added later starts with the same setting.
    isAvailableButton_ = true;
    const std::vector<IPurchaseButton*> buttons = buttons_;
    for (IPurchaseButton* b : buttons) b->EnableButton(true);
}

void PurchaseManager::DisableAllButtons() {
    isAvailableButton_ = false;
    // A copy is walked because EnableButton may lead to a change of buttons_, which would
    // invalidate the loop's iterators.
    const std::vector<IPurchaseButton*> buttons = buttons_;
    for (IPurchaseButton* b : buttons) b->EnableButton(false);
}

}  // namespace VedazEvarav::Store
