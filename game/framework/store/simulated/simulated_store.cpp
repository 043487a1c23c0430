/*
 * Settings come from the asset through the Read methods, or from a "key=value" text through
 * ApplyOverrides, and the store consults them when it answers. Initialize and InitiatePurchase
 * never call the listener directly: both hand their answer to Later, which waits by putting itself
 * back in the main thread's queue. The start-up answer fills the product list from the catalogue,
 * and a purchase answer searches that list, so a purchase finds a product only once a start-up has
 * succeeded.
 */
#include "game/framework/store/simulated/simulated_store.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/settings_reader.h"
#include "game/kit/main_thread_action_container.h"

namespace VedazEvarav::Store::Simulated {
namespace {

// The messages in Read and ApplyOverrides spell this limit out as "600", so a change here has to
// be made there as well.
constexpr int kMaxAnswerFrames = 600;

// Compares with the words ToString gives, so what the state report prints can be typed back in.
// The match is exact and case-sensitive, and `out` keeps its old value on false. A new outcome has
// to be added to this list, to ToString and to the table in SimulatedStoreSettings::Read.
bool ParseOutcome(std::string_view text, StoreOutcome& out) {
    for (StoreOutcome o : {StoreOutcome::Success, StoreOutcome::Pending, StoreOutcome::Cancel, StoreOutcome::Decline, StoreOutcome::Offline}) {
        if (text == ToString(o)) {
            out = o;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view ToString(StoreOutcome outcome) {
    switch (outcome) {
        case StoreOutcome::Success: return "success";
        case StoreOutcome::Pending: return "pending";
        case StoreOutcome::Cancel: return "cancel";
        case StoreOutcome::Decline: return "decline";
        case StoreOutcome::Offline: return "offline";
    }
    // Reached only by a value outside the enum, since each named outcome returns above.
    return "success";
}

void CatalogEntry::Read(engine::SettingsReader& r) {
    r.Field("id", id);
    r.Field("storeSpecificId", storeSpecificId);
    r.Field("type", type, {{"Consumable", ProductType::Consumable}, {"NonConsumable", ProductType::NonConsumable}, {"Subscription", ProductType::Subscription}});
    r.Field("price", price);
    r.Field("currency", currency);
    r.Field("priceString", priceString);
    r.Field("titleEnglish", titleEnglish);
    r.Field("titleJapanese", titleJapanese);
    r.Field("titleChinese", titleChinese);
    r.Field("descriptionEnglish", descriptionEnglish);
    r.Field("descriptionJapanese", descriptionJapanese);
    r.Field("descriptionChinese", descriptionChinese);
    r.ReportUnknownFields();
}

void SimulatedStoreSettings::Read(engine::SettingsReader& r) {
    r.Field("answerFrames", answerFrames);
    r.Field("initFails", initFails);
    r.Field("outcome", outcome,
            {{"success", StoreOutcome::Success}, {"pending", StoreOutcome::Pending}, {"cancel", StoreOutcome::Cancel},
             {"decline", StoreOutcome::Decline}, {"offline", StoreOutcome::Offline}});
    r.Field("products", products);
    r.ReportUnknownFields();
    // A value out of range is replaced, not clamped: both 0 and 900 become 2, the same as the
    // member's default. ApplyOverrides differs, as it refuses such a number.
    if (answerFrames < 1 || answerFrames > kMaxAnswerFrames) {
        engine::Log::Warning("SimulatedStore.json: answerFrames must be 1 to 600; 2 is used");
        answerFrames = 2;
    }
}

bool SimulatedStoreSettings::ApplyOverrides(std::string_view text, std::string& error) {
    // The pairs are applied to a copy that replaces *this after the last one has passed. With
    // "frames=5,init=maybe" the copy gets 5 frames, the second pair fails, and the settings in use
    // keep their old frame count.
    SimulatedStoreSettings changed = *this;
    std::size_t start = 0;
    while (start < text.size()) {
        // For the last pair find gives npos, which min turns into the text's length. In
        // "init=ok,frames=3" the first comma is at 7, so the next start is 8; then the end is 16,
        // start becomes 17 and the loop stops.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view pair = text.substr(start, comma - start);
        start = comma + 1;
        // An empty text, a doubled comma and a trailing comma are therefore accepted.
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        auto bad = [&](const char* why) {
            error = "\"" + std::string(pair) + "\": " + why;
            return false;
        };
        if (eq == std::string_view::npos) return bad("expected key=value");
        // The split is at the first '=', so a second one stays in the value: "outcome=a=b" is
        // refused because "a=b" is no outcome.
        const std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
        if (key == "outcome") {
            if (!ParseOutcome(value, changed.outcome)) return bad("expected success, pending, cancel, decline or offline");
        } else if (key == "init") {
            if (value != "ok" && value != "fail") return bad("expected ok or fail");
            changed.initFails = value == "fail";
        } else if (key == "frames") {
            int n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character that is not part of the number, so the check
            // on `end` is what refuses "12x". An empty value or one too big for an int is caught
            // through `ec`.
            if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxAnswerFrames) return bad("expected frames from 1 to 600");
            changed.answerFrames = n;
        } else {
            return bad("unknown key (outcome, init, frames)");
        }
    }
    *this = std::move(changed);
    return true;
}

SimulatedStore::SimulatedStore(SimulatedStoreSettings settings, engine::SystemLanguage language)
    : settings_(std::move(settings)), language_(language) {}

SimulatedStore::~SimulatedStore() = default;

void SimulatedStore::SetSettings(const SimulatedStoreSettings& settings) {
    // The catalogue is the one the store started with.
    std::vector<CatalogEntry> products = std::move(settings_.products);
    // This assignment overwrites the products too, which is why they were moved out first and are
    // put back after it.
    settings_ = settings;
    settings_.products = std::move(products);
}

// Each run of the queued action takes one off the count and queues the rest. With 3 frames it is
// queued with 3, then 2, then 1, and the run that sees 1 calls `action`. A count of 0 or less acts
// like 1.
void SimulatedStore::Later(int frames, std::function<void()> action) {
    MainThreadActionContainer::Instance();  // the active scene's queue, made on first use
    MainThreadActionContainer::AddActionOnUpdate([this, alive = std::weak_ptr<int>(alive_), frames, action = std::move(action)]() mutable {
        // The weak pointer expires with the store's alive_ member, so this test must come before
        // any use of `this`. Once it fails nothing is queued again and the wait ends.
        if (!alive.lock()) return;
        if (frames <= 1) action();
        else Later(frames - 1, std::move(action));
    });
}

// The newest listener is kept even when the call returns early, so it gets an answer still on its
// way. Once the store is initialized, a further call brings no callback. The listener is held as a
// plain pointer and must outlive the answers due to it.
void SimulatedStore::Initialize(StoreListener& listener) {
    listener_ = &listener;
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Later(settings_.answerFrames, [this] {
        // Cleared before either callback, so after a failure Initialize can be called again, even
        // from within OnInitializeFailed.
        initializing_ = false;
        // These are read when the answer falls due, so a SetSettings made while start-up is
        // waiting still decides how it ends.
        if (settings_.initFails || settings_.outcome == StoreOutcome::Offline) {
            listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        products_.clear();
        const bool ja = language_ == engine::SystemLanguage::Japanese, zh = language_ == engine::SystemLanguage::ChineseSimplified;
        for (const CatalogEntry& e : settings_.products) {
            ServiceProduct p;
            p.id = e.id;
            p.storeSpecificId = e.storeSpecificId.empty() ? e.id : e.storeSpecificId;
            p.type = e.type;
            // Languages other than Japanese and Simplified Chinese get the English text. An empty
            // translation is passed on as it is, with no fallback.
            p.metadata.localizedTitle = ja ? e.titleJapanese : zh ? e.titleChinese : e.titleEnglish;
            p.metadata.localizedDescription = ja ? e.descriptionJapanese : zh ? e.descriptionChinese : e.descriptionEnglish;
            p.metadata.localizedPriceString = e.priceString;
            p.metadata.localizedPrice = e.price;
            p.metadata.isoCurrencyCode = e.currency;
            products_.push_back(std::move(p));
        }
        // Set before the callback, so a listener that asks IsInitialized() from OnInitialized gets
        // true.
        initialized_ = true;
        listener_->OnInitialized();
    });
}

void SimulatedStore::InitiatePurchase(const std::string& productId, const std::string& developerPayload) {
    ++purchasesAsked_;
    // The outcome is fixed at the moment of asking, unlike at start-up: a script step that changes
    // it while the purchase waits affects later purchases and not this one.
    const StoreOutcome outcome = settings_.outcome;
    Later(settings_.answerFrames, [this, productId, developerPayload, outcome] {
        if (!listener_) return;
        ServiceProduct* product = nullptr;
        for (ServiceProduct& p : products_) {
            // The search doesn't stop at a match, so with duplicate ids the last product is taken.
            if (p.id == productId) product = &p;
        }
        if (!product) {
            // The failure callback needs a product to name, so one is made that carries just the
            // id asked for.
            ServiceProduct unknown;
            unknown.id = productId;
            listener_->OnPurchaseFailed(unknown, PurchaseFailureReason::ProductUnavailable);
            return;
        }
        switch (outcome) {
            case StoreOutcome::Success: {
                // The count goes up first, so a store's first successful purchase is "sim-1". The
                // id and the receipt are written into the product list itself, where Products()
                // shows them until the next success for that product replaces them.
                product->transactionId = "sim-" + std::to_string(++transactions_);
                product->receipt = nlohmann::json{{"Store", "SimulatedStore"}, {"TransactionID", product->transactionId},
                                                  {"Payload", developerPayload}}
                                       .dump();
                listener_->ProcessPurchase(*product);
                return;
            }
            case StoreOutcome::Pending: listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending); return;
            case StoreOutcome::Cancel: listener_->OnPurchaseFailed(*product, PurchaseFailureReason::UserCancelled); return;
            case StoreOutcome::Decline: listener_->OnPurchaseFailed(*product, PurchaseFailureReason::PaymentDeclined); return;
            case StoreOutcome::Offline: listener_->OnPurchaseFailed(*product, PurchaseFailureReason::PurchasingUnavailable); return;
        }
    });
}

}  // namespace VedazEvarav::Store::Simulated
