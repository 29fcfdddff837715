#pragma once
// The window about one design: found when, how many held, bonus, prices, buy and sell.

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class Button;
class CompendiumSlot;
class DateTime;
class Image;
class Text;

/// Opens when a slot of an unlocked family is tapped.
class CollectableInfoUIWindow final : public GameUIWindow {
public:
    /// The date text of a design not held yet, and its count and bonus.
    static constexpr const char* kUncollectedDate = "Uncollected";
    static constexpr const char* kUncollectedBonus = "n/a";

    /// The scene's info window, set when it is created.
    static inline Ref<CollectableInfoUIWindow> Instance;

    Ref<Image> collectableImage;
    Ref<Text> dateCollectedText;
    Ref<Text> amountCollectedText;
    Ref<Text> bonusPercentText;
    Ref<Text> coinsCostLabel;
    Ref<Text> fragmentsCostLabel;
    Ref<Text> coinsCostText;
    Ref<Text> fragmentsCostText;
    /// Offered only while at least one copy is held.
    Ref<Button> sellButton;
    /// The slot whose design is shown.
    Ref<CompendiumSlot> currentSlot;

    /// Opens the window on `slot`'s design; a slot of a locked family opens nothing.
    void OnSlotClicked(CompendiumSlot& slot);
    /// Buys one of the design, or shows the insufficient-funds window when the bank lacks
    /// either price (this window then stays open). A purchase that costs more than half of
    /// the coins held is asked about first.
    void Buy();
    /// Sells every held copy of the design at its full prices.
    void Sell();
    /// Hides the window.
    void Close();

    /// A date as the device writes a short date.
    static std::string ShortDate(const DateTime& date);
    /// A bonus percentage as a plain decimal number followed by "%" ("132.5%"), never in
    /// exponent form, with at most two decimals.
    static std::string BonusText(float percent);
    /// The question asked before a purchase that costs more than half of the coins held.
    static std::string ConfirmBuyText(int coinCost, int fragmentCost);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill();
    void CompletePurchase();

    EventSubscription<CompendiumSlot&> _slotSubscription;
};
