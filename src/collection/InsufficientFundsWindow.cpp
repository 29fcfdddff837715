/*
 * Works out what the bank lacks for a design's price and shows it as one sentence. ShowFor
 * computes the two shortfalls, MissingText words them, and UIManager shows and hides the window.
 */
#include "collection/InsufficientFundsWindow.h"

#include <algorithm>

#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "core/Cube.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { InsufficientFundsWindow::Instance.Reset(); }};

}  // namespace

std::string InsufficientFundsWindow::MissingText(int64_t coins, int64_t fragments) {
    Compendium defaults;
    // Falls back to a default-built Compendium for the currency names when no instance exists.
    Compendium& names = Compendium::Instance ? *Compendium::Instance : defaults;
    std::string missing;
    if (coins > 0) {
        missing = std::to_string(coins) + " more ";
        missing += names.CurrencyName();
    }
    if (fragments > 0) {
        if (!missing.empty()) {
            missing += " and ";
        }
        missing += std::to_string(fragments) + " more ";
        // The first argument is false only for exactly one fragment, so the name can follow the
        // number.
        missing += names.FragmentsName(fragments != 1, false, false);
    }
    if (missing.empty()) {
        return "You have enough to buy this now.";
    }
    return "You need " + missing + " to buy this.";
}

void InsufficientFundsWindow::ShowFor(const Cube& cube) {
    if (messageText) {
        // Clamped at zero so a surplus is not reported: a cost of 500 with 320 held gives 180,
        // with 600 held gives 0.
        const int64_t coins = std::max<int64_t>(0, int64_t{cube.CoinCost()} - Bank::coinsAmount());
        const int64_t fragments =
            std::max<int64_t>(0, int64_t{cube.FragmentCost()} - Bank::fragmentsAmount());
        messageText->text = MissingText(coins, fragments);
    }
    UIManager::ShowUI(this);
}

void InsufficientFundsWindow::Close() {
    UIManager::HideUI(this);
}

void InsufficientFundsWindow::Awake() {
    GameUIWindow::Awake();
    autoShowAttachedObjects = true;
    Instance = this;
}

void InsufficientFundsWindow::OnDestroy() {
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
