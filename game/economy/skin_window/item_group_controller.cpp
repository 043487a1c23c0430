/*
 * Joins the tabs, pages, coin display and purchase buttons of the skin window. Prepare builds the
 * pages and hooks up the buttons once; Activate then sets up the tabs and opens the first page at
 * each showing. The current tab's Id picks the page on which prices, affordability and unlocks are
 * based, and UpdateButtonState brings the buttons in line after each change of page or coins.
 * During a random unlock the guard image is up and tab changes are refused, until the page's
 * callback lowers it. Deactivate lets the pages store their choices.
 */
#include "game/economy/skin_window/item_group_controller.h"

#include "engine/core/game_object.h"
#include "game/economy/my_user_data_manager.h"
#include "game/economy/skin_data_manager.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/flow/my_game_manager.h"

namespace {

MyGameManager* Game() { return MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr; }
MyUserDataManager* Data() { return MyUserDataManager::HasInstance() ? MyUserDataManager::Instance() : nullptr; }
// Without user data the player counts as having no coins.
int Coins() {
    MyUserDataManager* data = Data();
    return data ? data->CurrentCoinNum() : 0;
}

}  // namespace

// The tab's Id is an index into itemGroupList. With no tab it falls back to page 0, and an Id
// outside the list gives null, which callers must check.
BaseItemGroup* ItemGroupController::CurrentPage() const {
    const ItemTabButton* tab = currentTab.Get();
    const int id = tab ? tab->Id : 0;
    return id >= 0 && id < static_cast<int>(itemGroupList.size()) ? itemGroupList[static_cast<std::size_t>(id)].Get() : nullptr;
}

void ItemGroupController::Prepare() {
    // A second run would add every icon and every button handler again.
    if (prepared) return;
    prepared = true;
    for (const auto& page : itemGroupList) {
        if (page) page->Pepare();
    }
    engine::Handle<ItemGroupController> self(this);
    if (auto* unlock = randomUnlockButton.Get()) unlock->ResistEvent([self] {
        if (self) self->OnTapRandomUnlock();
    });
    if (auto* add = addCoinButton.Get()) add->ResistEvent([self] {
        if (self) self->OnTapAddCoin();
    });
    if (auto* mark = unlockNotif.Get()) mark->SetCondition([self] { return self && self->IsAffordable(); });
}

void ItemGroupController::Activate() {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // A missing page still adds an empty picture, which keeps the positions of pictures and pages
    // in step.
    for (const auto& page : itemGroupList) pictures.push_back(page ? page->thumbnail : nullptr);
    engine::Handle<ItemGroupController> self(this);
    ItemTabButton* first = nullptr;
    if (TabButtonList* tabs = tabList.Get()) first = tabs->Prepare(pictures, [self](ItemTabButton& tab) {
        if (self) self->OnSelect(tab);
    });
    // Set before UpdateButtonState below, which finds the page through it.
    currentTab = first;
    const int id = first ? first->Id : 0;
    // Exactly one page may stay active, so the others are switched off here, whatever was open
    // before.
    for (std::size_t i = 0; i < itemGroupList.size(); ++i) {
        if (BaseItemGroup* page = itemGroupList[i].Get()) {
            if (static_cast<int>(i) == id) {
                page->Activate();
            } else {
                page->Deactivate();
            }
        }
    }
    if (first) first->On();
    GetGameObject().SetActive(true);
    if (engine::GameObject* guard = guardImage.Get()) guard->SetActive(false);
    UpdateButtonState();
}

void ItemGroupController::OnSelect(ItemTabButton& tab) {
    ItemTabButton* old = currentTab.Get();
    if (old == &tab) return;
    // The guard is up while a random unlock flashes; switching pages then would hide the page that
    // is running it.
    if (auto* guard = guardImage.Get(); guard && guard->ActiveSelf()) return;
    // CurrentPage follows currentTab, so the old page has to be closed before the assignment and
    // the new one opened after it.
    if (BaseItemGroup* page = CurrentPage()) page->Deactivate();
    currentTab = &tab;
    if (BaseItemGroup* page = CurrentPage()) page->Activate();
    if (old) old->Off();
    tab.On();
    QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::ImpactLight);
    UpdateButtonState();
}

// A fixed price, 1000 without a manager, unless step-up pricing is on; then it depends on how many
// skins of the current page are unlocked, so it can change with each unlock or tab.
int ItemGroupController::GetCurrentPrice() const {
    MyGameManager* manager = Game();
    const int price = manager ? manager->SkinPrice : 1000;
    Cordane::SkinDataManager* skins = Cordane::SkinDataManager::Instance();
    if (!skins || !skins->IsStepupPrice) return price;
    const BaseItemGroup* page = CurrentPage();
    return Cordane::SkinDataManager::StepUpPrice(page ? page->UnlockedItemAmount() : 1);
}

// True only when a press could succeed: the page sells skins, one is still locked and the coins
// cover the price. The notification mark uses it as its condition.
bool ItemGroupController::IsAffordable() const {
    const BaseItemGroup* page = CurrentPage();
    return page && page->OffersUnlock() && !page->LockedIcons().empty() && Coins() >= GetCurrentPrice();
}

void ItemGroupController::UpdateButtonState() {
    const int price = GetCurrentPrice();
    // Having exactly the price is enough: at a price of 1000, 1000 coins enable the unlock button,
    // while 999 turn the appeal to the add-coin button.
    const bool affordable = Coins() >= price;
    const BaseItemGroup* page = CurrentPage();
    const bool offers = page && page->OffersUnlock();
    const bool hasLocked = page && !page->LockedIcons().empty();
    if (auto* text = priceText.Get()) text->SetText(std::to_string(price));
    Cordane::AppealButton* unlock = randomUnlockButton.Get();
    Cordane::RewardButton* add = addCoinButton.Get();
    // The unlock button goes once the page has nothing left to unlock, whereas the add-coin button
    // stays on every page that sells skins.
    if (unlock) unlock->GetGameObject().SetActive(offers && hasLocked);
    if (add) add->GetGameObject().SetActive(offers);
    // Both appeals stop before one is chosen, so a change in the coin count cannot leave the two
    // buttons appealing together.
    if (unlock) unlock->StopAppeal();
    if (add) add->StopAppeal();
    if (affordable) {
        // Checked after the SetActive calls above, so a button that was just hidden gets no
        // appeal.
        if (unlock && unlock->GetGameObject().ActiveInHierarchy()) unlock->PlayAppeal();
    } else if (add && add->GetGameObject().ActiveInHierarchy()) {
        add->PlayAppeal();
    }
    if (unlock) {
        if (affordable) {
            unlock->Enable();
            unlock->ChangeColor(onColor, onShadowColor);
        } else {
            unlock->Ignore();
            unlock->ChangeColor(offColor, offShadowColor);
        }
    }
    if (Cordane::NotiifcationMark* mark = unlockNotif.Get()) mark->Show();
}

void ItemGroupController::OnTapRandomUnlock() {
    BaseItemGroup* page = CurrentPage();
    // Read once, so the amount checked and the amount spent are the same, even though an unlock
    // can raise the step-up price.
    const int price = GetCurrentPrice();
    // Checked first: nothing is spent, and no guard shown, when nothing can be unlocked.
    if (!page || page->LockedIcons().empty() || Coins() < price) {
        UpdateButtonState();
        return;
    }
    // Raised before the flash starts and lowered in OnRandomUnlockedCallback.
    if (engine::GameObject* guard = guardImage.Get()) guard->SetActive(true);
    engine::Handle<ItemGroupController> self(this);
    page->RandomUnlock([self](ItemIcon& icon) {
        if (self) self->OnRandomUnlockedCallback(icon);
    });
    if (MyUserDataManager* data = Data()) data->SpendCoin(price);
    if (auto* text = coinAmountText.Get()) text->SetText(std::to_string(Coins()));
    if (auto* unlock = randomUnlockButton.Get()) unlock->StopAppeal();
}

void ItemGroupController::OnRandomUnlockedCallback(ItemIcon&) {
    if (engine::GameObject* guard = guardImage.Get()) guard->SetActive(false);
    // The unlock changed the number of locked and unlocked skins, so the price and the buttons are
    // worked out anew.
    UpdateButtonState();
    QuillonUtilities::MyVibrationManager::Instance().Vibrate(VibrationType::ImpactLight);
}

void ItemGroupController::OnTapAddCoin() {
    MyGameManager* manager = Game();
    if (!manager || adShowing) return;
    // Set before the request, so that a callback arriving during the call still leaves it cleared.
    // Until one of the two callbacks comes, further taps do nothing.
    adShowing = true;
    engine::Handle<ItemGroupController> self(this);
    manager->Services().adPolicy->ShowRewardVideo(
        "AddCoin",
        [self] {
            ItemGroupController* c = self.Get();
            if (!c) return;
            c->adShowing = false;
            if (c->coinEffect) c->coinEffect(kAddCoinBurst);
            // The coins are added before the button update, which reads the new total to decide
            // whether an unlock is now affordable.
            if (MyUserDataManager* data = Data()) data->PresentCoin(kAddCoinAmount);
            c->UpdateButtonState();
        },
        [self] {
            if (ItemGroupController* c = self.Get()) c->adShowing = false;
        });
}

void ItemGroupController::Deactivate() {
    for (const auto& page : itemGroupList) {
        if (!page) continue;
        // Asked of every page and not just the open one, because the player may have changed the
        // selection on several tabs; pages whose selection is unchanged store nothing.
        page->DecideItem();
        page->Deactivate();
    }
    if (auto* unlock = randomUnlockButton.Get()) unlock->StopAppeal();
    if (auto* add = addCoinButton.Get()) add->StopAppeal();
    GetGameObject().SetActive(false);
}
