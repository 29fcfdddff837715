/*
 * Shows the details of a clicked compendium slot and lets the player buy or sell its cube. A
 * slot's click event leads to OnSlotClicked, which stores the slot, shows the window and fills it;
 * Buy and Sell then work on that stored slot. Buy either completes the purchase at once or waits
 * for the answer to a question, so CompletePurchase checks the slot and the funds again. The
 * static Instance is set in Awake and cleared in OnDestroy.
 */
#include "collection/CollectableInfoUIWindow.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "collection/CompendiumSlot.h"
#include "collection/InsufficientFundsWindow.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "core/Game.h"
#include "persistence/DateTime.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { CollectableInfoUIWindow::Instance.Reset(); }};

// The locale the player's system is set to; the classic one when it cannot be loaded.
std::locale DeviceLocale() {
    try {
        return std::locale("");
    } catch (const std::exception&) {
        return std::locale::classic();
    }
}

// The fallback belongs to the caller, so the returned reference may be used only while that object
// lives.
Compendium& Names(Compendium& defaults) {
    return Compendium::Instance ? *Compendium::Instance : defaults;
}

}  // namespace

std::string CollectableInfoUIWindow::ShortDate(const DateTime& date) {
    using namespace std::chrono;
    // Both tick counts are cut to whole days before the subtraction, which drops the time of day
    // and leaves the days since 1970-01-01.
    const int64_t days =
        date.Ticks() / DateTime::kTicksPerDay - DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 is stored as 124, 2 and 5.
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    std::ostringstream out;
    out.imbue(DeviceLocale());
    out << std::put_time(&tm, "%x");
    return out.str();
}

std::string CollectableInfoUIWindow::BonusText(float percent) {
    // Infinity and NaN would print as words, which the trimming below is not made for.
    if (!std::isfinite(percent)) {
        return "0%";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(percent));
    std::string text = buffer;
    // Trailing zeros of the decimals say nothing: 132.50 reads 132.5, 12.00 reads 12.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative value such as -0.001 prints as "-0.00" and is trimmed to "-0"; the sign is
    // dropped here.
    if (text == "-0") {
        text = "0";
    }
    return text + "%";
}

std::string CollectableInfoUIWindow::ConfirmBuyText(int coinCost, int fragmentCost) {
    Compendium defaults;
    Compendium& names = Names(defaults);
    // The names share one buffer: each is copied before the next is asked for.
    std::string text = "Buy this ";
    text += names.CollectableName(false, false);
    text += " for " + std::to_string(coinCost) + " ";
    text += names.CurrencyName();
    if (fragmentCost > 0) {
        text += " and " + std::to_string(fragmentCost) + " ";
        // The first argument asks for the plural, which is used for each count but 1.
        text += names.FragmentsName(fragmentCost != 1, false, false);
    }
    return text + "?";
}

void CollectableInfoUIWindow::OnSlotClicked(CompendiumSlot& slot) {
    if (!slot.currentCube) {
        return;
    }
    const Cube& cube = *slot.currentCube;
    // A locked family keeps its cubes' details closed; a cube without a family passes.
    if (cube.family && !cube.family->unlocked()) {
        return;
    }
    // Must be set before Fill, which reads the slot and its cube without a check.
    currentSlot = &slot;
    UIManager::ShowUI(this);
    Fill();
}

// Checks the funds first, so the player is never asked to confirm a purchase that cannot be paid
// for.
void CollectableInfoUIWindow::Buy() {
    if (!currentSlot || !currentSlot->currentCube) {
        return;
    }
    const Cube& cube = *currentSlot->currentCube;
    if (Bank::CanAfford(cube) != Bank::CanAffordResult::success) {
        if (InsufficientFundsWindow::Instance) {
            InsufficientFundsWindow::Instance->ShowFor(cube);
        } else {
            Log::Warning("CollectableInfoUIWindow: no insufficient-funds window in the scene");
        }
        return;
    }
    // A purchase that takes more than half of the coins held is asked about first.
    const int64_t coins = Bank::coinsAmount();
    // With 200 coins held, a cost of 100 is bought at once (200 is not above 200) and 101 is asked
    // about. The doubling is done in 64 bits so that a high cost cannot overflow. If the scene has
    // no dialog window, the purchase goes ahead unasked.
    if (static_cast<int64_t>(cube.CoinCost()) * 2 > coins && MessageDialogWindow::Instance) {
        MessageDialogWindow::Instance->SetMessage(
            ConfirmBuyText(cube.CoinCost(), cube.FragmentCost()));
        // The answer comes later, so the callback holds a Ref to this window and tests it before
        // use. Any answer but yes leaves bank and collection as they were.
        UIManager::ShowUIAsync(MessageDialogWindow::Instance,
                               [window = Ref<CollectableInfoUIWindow>(this)](bool yes) {
                                   if (yes && window) {
                                       window->CompletePurchase();
                                   }
                               });
        return;
    }
    CompletePurchase();
}

// Reached both straight from Buy and from the dialog's answer, so it relies on no check made
// earlier.
void CollectableInfoUIWindow::CompletePurchase() {
    if (!currentSlot || !currentSlot->currentCube) {
        return;
    }
    const Cube& cube = *currentSlot->currentCube;
    // The bank may have changed while the question was open.
    if (Bank::CanAfford(cube) != Bank::CanAffordResult::success) {
        if (InsufficientFundsWindow::Instance) {
            InsufficientFundsWindow::Instance->ShowFor(cube);
        }
        return;
    }
    Compendium::BuyItem(cube);
    Close();
}

void CollectableInfoUIWindow::Sell() {
    if (!currentSlot || !currentSlot->currentCube) {
        return;
    }
    // The window closes only when the sale went through; a refused sale leaves it open on the same
    // cube.
    if (Compendium::SellItem(*currentSlot->currentCube)) {
        Close();
    }
}

void CollectableInfoUIWindow::Close() {
    UIManager::HideUI(this);
}

void CollectableInfoUIWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    // The event belongs to the slot class, so one subscription serves the slots without this
    // window having to know them.
    _slotSubscription = EventSubscription<CompendiumSlot&>(
        CompendiumSlot::OnClicked, [this](CompendiumSlot& slot) { OnSlotClicked(slot); });
}

void CollectableInfoUIWindow::OnDestroy() {
    // Another window may have put itself into Instance since; its registration must not be wiped.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

// Writes the current slot's cube into the window. Each label, image and button is optional, so a
// layout may leave some out. Needs a slot with a cube, which OnSlotClicked ensures.
void CollectableInfoUIWindow::Fill() {
    const Cube& cube = *currentSlot->currentCube;
    Compendium defaults;
    Compendium& names = Names(defaults);
    if (coinsCostLabel) {
        coinsCostLabel->text = names.CurrencyName();
    }
    if (fragmentsCostLabel) {
        fragmentsCostLabel->text = names.FragmentsName(true, false, false);
    }
    if (collectableImage) {
        const auto& sprites = CubesCollection::CubeSprites();
        const int texture = cube.textureIndex();
        // An index outside the sprite list shows no picture instead of reading past its end: with
        // 3 sprites, 0 to 2 are valid and -1 gives null.
        collectableImage->sprite = texture >= 0 && texture < static_cast<int>(sprites.size())
                                       ? sprites[static_cast<size_t>(texture)]
                                       : nullptr;
    }
    // The entry as it stands now, not as the slot last saw it.
    std::optional<CollectedItem> entry;
    // A cube without a family, or one not yet discovered, leaves the entry empty, and the fields
    // below then show their uncollected texts.
    if (cube.family && Compendium::IsArtifactDiscovered(cube)) {
        for (const CollectedItem& item : Compendium::GetFamilyCollectedItems(*cube.family)) {
            if (item.familyIndex == cube.familyMemberIndex) {
                // Copied, so the entry stays valid after the loop's list is gone.
                entry = item;
            }
        }
    }
    if (dateCollectedText) {
        dateCollectedText->text = entry ? ShortDate(entry->dateDiscovered()) : kUncollectedDate;
    }
    if (amountCollectedText) {
        amountCollectedText->text = entry ? std::to_string(entry->qty) : "0";
    }
    if (bonusPercentText) {
        bonusPercentText->text =
            entry ? BonusText(Game::CalculateCollectionBonus(cube)) : kUncollectedBonus;
    }
    if (coinsCostText) {
        coinsCostText->text = "X " + std::to_string(cube.CoinCost());
    }
    if (fragmentsCostText) {
        fragmentsCostText->text = "X " + std::to_string(cube.FragmentCost());
    }
    if (sellButton) {
        // An entry can exist with a quantity of 0: its date and bonus are still shown, but there
        // is nothing to sell.
        sellButton->interactable = entry && entry->qty > 0;
    }
}
