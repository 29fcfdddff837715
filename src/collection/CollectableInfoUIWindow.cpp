#include "collection/CollectableInfoUIWindow.h"

#include <chrono>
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
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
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

Compendium& Names(Compendium& defaults) {
    return Compendium::Instance ? *Compendium::Instance : defaults;
}

}  // namespace

std::string CollectableInfoUIWindow::ShortDate(const DateTime& date) {
    using namespace std::chrono;
    const int64_t days =
        date.Ticks() / DateTime::kTicksPerDay - DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    std::ostringstream out;
    out.imbue(DeviceLocale());
    out << std::put_time(&tm, "%x");
    return out.str();
}

std::string CollectableInfoUIWindow::BonusText(float percent) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g%%", static_cast<double>(percent));
    return buffer;
}

void CollectableInfoUIWindow::OnSlotClicked(CompendiumSlot& slot) {
    if (!slot.currentCube) {
        return;
    }
    const Cube& cube = *slot.currentCube;
    if (cube.family && !cube.family->unlocked()) {
        return;
    }
    currentSlot = &slot;
    UIManager::ShowUI(this);
    Fill();
}

void CollectableInfoUIWindow::Buy() {
    if (!currentSlot || !currentSlot->currentCube) {
        return;
    }
    const Cube& cube = *currentSlot->currentCube;
    if (Bank::CanAfford(cube) != Bank::CanAffordResult::success) {
        if (InsufficientFundsWindow::Instance) {
            UIManager::ShowUI(InsufficientFundsWindow::Instance.Get());
        } else {
            Log::Warning("CollectableInfoUIWindow: no insufficient-funds window in the scene");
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
    _slotSubscription = EventSubscription<CompendiumSlot&>(
        CompendiumSlot::OnClicked, [this](CompendiumSlot& slot) { OnSlotClicked(slot); });
}

void CollectableInfoUIWindow::OnDestroy() {
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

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
        collectableImage->sprite = texture >= 0 && texture < static_cast<int>(sprites.size())
                                       ? sprites[static_cast<size_t>(texture)]
                                       : nullptr;
    }
    // The entry as it stands now, not as the slot last saw it.
    std::optional<CollectedItem> entry;
    if (cube.family && Compendium::IsArtifactDiscovered(cube)) {
        for (const CollectedItem& item : Compendium::GetFamilyCollectedItems(*cube.family)) {
            if (item.familyIndex == cube.familyMemberIndex) {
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
}
