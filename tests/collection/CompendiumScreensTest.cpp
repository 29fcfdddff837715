// The compendium screens as laid out: turning pages, the locked page, the info window with
// buying and selling, the insufficient-funds window, the swipe's own recogniser and the badge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/Bank.h"
#include "collection/CollectableInfoUIWindow.h"
#include "collection/CollectionBonusImage.h"
#include "collection/CollectionScreensTestSupport.h"
#include "collection/Compendium.h"
#include "collection/CompendiumSlot.h"
#include "collection/CompendiumUI.h"
#include "collection/InsufficientFundsWindow.h"
#include "collection/ShowCompendiumButton.h"
#include "core/Cube.h"
#include "persistence/DateTime.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/TouchGestures.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MessageDialogWindow.h"

namespace {

using State = UIManager::State;
namespace cs = collection_screens;

// Helpers shared by the screen tests. Ui, Info, Slot and Design look the live object up again at
// each call, so Design(2) means the design slot 2 holds at that moment and stands for another one
// after a page turn. Call Open() first, so that the page is drawn before a slot's currentCube is
// dereferenced.
class CompendiumScreensTest : public collectionscreenstest::ScreensFixture {
protected:
    // Opens the compendium through the click handler of ShowCompendiumButton instead of setting
    // the state directly, and runs a frame before checking it. A failed ASSERT returns from this
    // helper alone: the calling test records the failure and runs on.
    void Open() {
        GameObject::Create("Menu Button").AddComponent<ShowCompendiumButton>().ButtonClicked();
        Frame();
        ASSERT_EQ(UIManager::GetState(), State::compendium);
    }
    static CompendiumUI& Ui() { return *CompendiumUI::Instance; }
    static CollectableInfoUIWindow& Info() { return *CollectableInfoUIWindow::Instance; }
    static CompendiumSlot& Slot(int i) { return *Ui().slots[static_cast<size_t>(i)]; }
    static const Cube& Design(int i) { return *Slot(i).currentCube; }
    static std::string SlotName(int i) { return cs::kSlotPrefix + std::to_string(i); }
};

// Comparing buildErrors with an empty vector, rather than testing its size, makes a failure print
// the messages themselves.
TEST_F(CompendiumScreensTest, EveryScreenIsBuiltFromTheArtAndOffersItsButtonsByName) {
    EXPECT_EQ(buildErrors, std::vector<std::string>{});
    Open();
    Click(cs::kNextPageButton);
    EXPECT_EQ(Ui().currentFamilyIndex, 1);
    Click(cs::kPreviousPageButton);
    EXPECT_EQ(Ui().currentFamilyIndex, 0);
    // The slots are found by prefix plus index, the same names SlotName() gives to Click(), so
    // this loop also covers what the later tests rely on.
    for (int i = 0; i < cs::kSlotCount; ++i) {
        EXPECT_NE(UiAutomation::FindElement(SlotName(i)), nullptr) << i;
    }
    Click(SlotName(0));
    ASSERT_TRUE(Info().isShown());
    Click(cs::kInfoCloseButton);
    EXPECT_FALSE(Info().isShown());
}

// One page turn: the index before it, the direction passed to ChangePage and the index expected
// afterwards.
struct PageCase {
    const char* name;
    int start;
    int direction;
    int page;
};

class CompendiumPageTest : public CompendiumScreensTest,
                           public ::testing::WithParamInterface<PageCase> {};

// ChangePage starts from the index it finds, so writing currentFamilyIndex first is enough to
// begin on any page. From 0 a step of -1 stays at 0, and from 2 a step of +1 stays at 2: the ends
// neither wrap round nor leave the catalogue.
TEST_P(CompendiumPageTest, TurnsWithinTheCatalogueAndRedrawsThePage) {
    Open();
    Ui().currentFamilyIndex = GetParam().start;
    Ui().ChangePage(GetParam().direction);
    EXPECT_EQ(Ui().currentFamilyIndex, GetParam().page);
    const Family& family = *families[static_cast<size_t>(GetParam().page)];
    EXPECT_EQ(Ui().familyNameText->text, family.displayNameFullWithIndex());
    // Compares addresses: the slot's cube must point at the very Family object in the families
    // list, not at an equal copy.
    EXPECT_EQ(Slot(0).currentCube->family.get(), &family);
}

INSTANTIATE_TEST_SUITE_P(Table, CompendiumPageTest,
                         ::testing::Values(PageCase{"BeforeTheFirst", 0, -1, 0},
                                           PageCase{"Next", 0, +1, 1},
                                           PageCase{"Previous", 1, -1, 0},
                                           PageCase{"PastTheLast", 2, +1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases run in sequence on one page index, so each expected page builds on the case before it
// and reordering the table changes the results.
TEST_F(CompendiumScreensTest, OnlyASwipeFartherThanTenTurnsThePage) {
    Open();
    const struct {
        float dx;
        // A negative dx goes forward and a positive one back. From page 1, 8 and -10 change
        // nothing because exactly ten is not far enough; -12 leads to 2, 12 back to 1, -9.5 stays
        // there and 30 leads to 0.
        int page;
    } kCases[] = {{8, 1}, {-10, 1}, {-12, 2}, {12, 1}, {-9.5f, 1}, {30, 0}};
    Ui().currentFamilyIndex = 1;
    for (const auto& c : kCases) {
        Ui().OnSwipe(c.dx);
        EXPECT_EQ(Ui().currentFamilyIndex, c.page) << "dx " << c.dx;
    }
}

TEST_F(CompendiumScreensTest, APageShowsItsFamilyQualityCountsAndGreysDesignsNotHeld) {
    // Two copies of member 3 of the first family are added before the page opens, so the first
    // drawing already has to show them.
    Compendium::AddItem(*CubesCollection::GetFamilyMembers(*families[0])[3], 2);
    Open();
    EXPECT_EQ(Ui().qualityText->text, "Common");
    // 200 coins and 10 fragments are the balances the test starts with; nothing has been paid or
    // earned yet.
    EXPECT_EQ(Ui().coinsText->text, "200");
    EXPECT_EQ(Ui().fragmentsText->text, "10");
    // The family count adds up copies, not designs: one design held twice gives 2.
    EXPECT_EQ(Ui().familyCountText->text, "2");
    // The family's count is no bare number: its caption, in the same row, says what it counts.
    RectTransform* caption = UiAutomation::FindElement("FamilyCount Caption");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->gameObject().GetComponent<Text>(), nullptr);
    EXPECT_EQ(caption->gameObject().GetComponent<Text>()->text, cs::kFamilyCountCaption);
    // Sharing a parent rectangle is what places the caption and the number in the same row.
    EXPECT_EQ(caption->parentRect(), Ui().familyCountText->rectTransform().parentRect());
    EXPECT_EQ(Ui().totalCountText->text, "Total Artifacts Collected: 2");
    EXPECT_EQ(Slot(3).quantityText->text, "2");
    // The material tells held from not held: slot 3 with two copies is drawn normally, slot 4 with
    // none gets the shared grey-scale material.
    EXPECT_EQ(Slot(3).collectableImage->material, UiMaterial::Normal);
    EXPECT_EQ(Slot(4).quantityText->text, "0");
    EXPECT_EQ(Slot(4).collectableImage->material, CompendiumUI::UIGrayScale);
    EXPECT_FALSE(Ui().lockedMessage->activeSelf());

    // No frame runs and no page is turned between the payment and the check, so the open page must
    // follow the bank's change at once: 200 + 5 = 205.
    Bank::AddCoins(5, false);
    EXPECT_EQ(Ui().coinsText->text, "205");
}

TEST_F(CompendiumScreensTest, ALockedPageSaysWhyAndItsSlotsOpenNothing) {
    Open();
    Ui().currentFamilyIndex = 2;
    // A direction of 0 redraws the page at the index just written without moving off it.
    Ui().ChangePage(0);
    ASSERT_TRUE(Ui().lockedMessage->activeSelf());
    EXPECT_EQ(Ui().lockedMessage->GetComponentInChildren<Text>()->text,
              "<size=150%>Locked</size>\n" + families[2]->lockedMessage());
    // The slot can still be clicked on a locked page; what matters is that the click opens no info
    // window.
    Click(SlotName(0));
    EXPECT_FALSE(Info().isShown());
}

// Follows one design from uncollected to owned. Before the purchase the window shows placeholders,
// "Uncollected" and "n/a", and after it a date and a bonus.
TEST_F(CompendiumScreensTest, BuyingAtExactlyThePriceThenReopeningShowsTheNewEntry) {
    Open();
    Click(SlotName(2));
    ASSERT_TRUE(Info().isShown());
    EXPECT_EQ(Info().dateCollectedText->text, "Uncollected");
    EXPECT_EQ(Info().amountCollectedText->text, "0");
    EXPECT_EQ(Info().bonusPercentText->text, "n/a");
    EXPECT_EQ(Info().coinsCostText->text, "X 300");
    EXPECT_EQ(Info().fragmentsCostText->text, "X 6");
    EXPECT_EQ(Info().coinsCostLabel->text, "Coins");
    EXPECT_EQ(Info().fragmentsCostLabel->text, "Fragments");

    // The balances are set while the window is already open, so the purchase has to read the bank
    // at the click. 300 of 300 coins is also more than half, yet this test creates no
    // MessageDialogWindow and the purchase goes straight through.
    Bank::SetCoinsAmount(300);
    Bank::SetFragmentsAmount(6);
    Click(cs::kBuyButton);
    EXPECT_FALSE(Info().isShown());
    EXPECT_EQ(Bank::coinsAmount(), 0);
    EXPECT_EQ(Bank::fragmentsAmount(), 0);
    EXPECT_EQ(Compendium::GetCollectedQty(Design(2)), 1);
    // The page behind the window is redrawn by the purchase itself; it is neither turned nor
    // reopened before these checks.
    EXPECT_EQ(Slot(2).quantityText->text, "1");
    EXPECT_EQ(Slot(2).collectableImage->material, UiMaterial::Normal);

    Click(SlotName(2));
    ASSERT_TRUE(Info().isShown());
    EXPECT_EQ(Info().dateCollectedText->text,
              CollectableInfoUIWindow::ShortDate(DateTime::Today()));
    EXPECT_EQ(Info().amountCollectedText->text, "1");
    // The expected text is worked out from the same bonus function the game uses, so a change of
    // the formula does not break the test; the check against "n/a" below still requires a real
    // figure.
    EXPECT_EQ(Info().bonusPercentText->text,
              CollectableInfoUIWindow::BonusText(Game::CalculateCollectionBonus(Design(2))));
    EXPECT_NE(Info().bonusPercentText->text, "n/a");
}

// Coins are plentiful and fragments are one short of the six needed, so a shortage of either
// currency alone must stop the purchase with both balances untouched.
TEST_F(CompendiumScreensTest, LackingFragmentsOnlyOpensTheInsufficientFundsWindow) {
    Open();
    Click(SlotName(2));
    Bank::SetCoinsAmount(1000);
    Bank::SetFragmentsAmount(5);
    Click(cs::kBuyButton);
    EXPECT_TRUE(InsufficientFundsWindow::Instance->isShown());
    EXPECT_TRUE(Info().isShown());
    EXPECT_EQ(Bank::coinsAmount(), 1000);
    EXPECT_EQ(Bank::fragmentsAmount(), 5);
    EXPECT_FALSE(Compendium::IsArtifactDiscovered(Design(2)));

    // The info window stays open underneath: closing the funds window takes the player back to the
    // same design.
    Click(cs::kInsufficientFundsCloseButton);
    EXPECT_FALSE(InsufficientFundsWindow::Instance->isShown());
    EXPECT_TRUE(Info().isShown());
}

// Both currencies are paid per copy: 3 x 300 = 900 coins and 3 x 6 = 18 fragments. With the bank
// emptied first, the balances equal the payment.
TEST_F(CompendiumScreensTest, SellingThreeAtThreeHundredPaysNineHundredAndGreysTheSlot) {
    Open();
    Compendium::AddItem(Design(2), 3);
    Bank::SetCoinsAmount(0);
    Bank::SetFragmentsAmount(0);
    Click(SlotName(2));
    Click(cs::kSellButton);
    EXPECT_FALSE(Info().isShown());
    EXPECT_EQ(Bank::coinsAmount(), 900);
    EXPECT_EQ(Bank::fragmentsAmount(), 18);
    EXPECT_EQ(Compendium::GetCollectedQty(Design(2)), 0);
    // Selling the last copy does not forget the find: the count drops to 0 while the design still
    // counts as discovered, and the slot turns grey because of the count.
    EXPECT_TRUE(Compendium::IsArtifactDiscovered(Design(2)));
    EXPECT_EQ(Slot(2).quantityText->text, "0");
    EXPECT_EQ(Slot(2).collectableImage->material, CompendiumUI::UIGrayScale);
}

TEST_F(CompendiumScreensTest, SellAllIsOfferedOnlyWhileACopyIsHeld) {
    Open();
    Click(SlotName(2));
    // Must be an ASSERT, since the next lines dereference the button.
    ASSERT_TRUE(Info().sellButton);
    EXPECT_FALSE(Info().sellButton->interactable);
    // A successful sale would close the window, so its staying open shows that the click on the
    // disabled button did nothing.
    Click(cs::kSellButton);
    EXPECT_TRUE(Info().isShown());
    // The window is closed and opened again around the added copy, so the second check reads the
    // state the button gets from a fresh opening.
    Info().Close();
    Frame();
    Compendium::AddItem(Design(2), 1);
    Click(SlotName(2));
    EXPECT_TRUE(Info().sellButton->interactable);
}

TEST_F(CompendiumScreensTest, ADesignSoldDownToNoneLosesItsHighlight) {
    Open();
    Compendium::AddItem(Design(2), 3);
    // Adding copies while the page is open highlights the slot. Without this precondition the
    // final check would also pass if no highlight had ever appeared.
    ASSERT_TRUE(Ui().slotHighlight->activeSelf());
    Click(SlotName(2));
    Click(cs::kSellButton);
    EXPECT_FALSE(Ui().slotHighlight->activeSelf());
}

// Each Back() undoes one layer: the first closes the window and leaves the compendium state alone,
// the second leads to the main menu. A frame runs after each call before the result is read.
TEST_F(CompendiumScreensTest, EscClosesTheInfoWindowThenTheCompendium) {
    Open();
    Click(SlotName(2));
    ASSERT_TRUE(Info().isShown());
    EXPECT_TRUE(KeyboardShortcuts::Back());
    Frame();
    EXPECT_FALSE(Info().isShown());
    EXPECT_EQ(UIManager::GetState(), State::compendium);
    EXPECT_TRUE(KeyboardShortcuts::Back());
    Frame();
    EXPECT_EQ(UIManager::GetState(), State::mainMenu);
}

TEST_F(CompendiumScreensTest, ABuyOfMoreThanHalfTheCoinsIsAskedAboutFirst) {
    // The question needs a MessageDialogWindow in the scene, so one is created here and given a
    // frame before the compendium opens.
    GameObject& dialogRoot = canvastest::MakeCanvas("MessageWindow").gameObject();
    MessageDialogWindow& dialog = dialogRoot.AddComponent<MessageDialogWindow>();
    Frame();
    Open();
    Click(SlotName(2));  // 300 coins and 6 fragments
    // Half of 500 is 250, and a price of 300 lies above it, so the click on Buy only opens the
    // question and the coins stay at 500.
    Bank::SetCoinsAmount(500);
    Bank::SetFragmentsAmount(6);
    Click(cs::kBuyButton);
    EXPECT_TRUE(dialog.isShown());
    EXPECT_EQ(Bank::coinsAmount(), 500);
    // Close(false) is the refusal: nothing is paid, nothing is added and the info window stays
    // open, which lets the next click on Buy ask again.
    dialog.Close(false);
    Frame();
    EXPECT_EQ(Bank::coinsAmount(), 500);
    EXPECT_FALSE(Compendium::IsArtifactDiscovered(Design(2)));
    EXPECT_TRUE(Info().isShown());

    Click(cs::kBuyButton);
    ASSERT_TRUE(dialog.isShown());
    // Close(true) is the consent, and only then is the purchase made: 500 - 300 = 200 coins.
    dialog.Close(true);
    Frame();
    EXPECT_EQ(Bank::coinsAmount(), 200);
    EXPECT_EQ(Compendium::GetCollectedQty(Design(2)), 1);
    EXPECT_FALSE(Info().isShown());

    // Exactly half of the coins held is bought without a question.
    Bank::SetCoinsAmount(600);
    Bank::SetFragmentsAmount(6);
    Click(SlotName(2));
    Click(cs::kBuyButton);
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(Bank::coinsAmount(), 300);
    // Checks the wording directly on the static function, with the plural for both amounts.
    EXPECT_EQ(CollectableInfoUIWindow::ConfirmBuyText(300, 6),
              "Buy this Artifact for 300 Coins and 6 Fragments?");
}

// The message names the shortfall, not the price: 300 - 100 = 200 coins and 6 - 5 = 1 fragment,
// the latter in the singular.
TEST_F(CompendiumScreensTest, TheInsufficientFundsWindowSaysWhatIsMissing) {
    Open();
    Click(SlotName(2));
    Bank::SetCoinsAmount(100);
    Bank::SetFragmentsAmount(5);
    Click(cs::kBuyButton);
    ASSERT_TRUE(InsufficientFundsWindow::Instance->isShown());
    ASSERT_TRUE(InsufficientFundsWindow::Instance->messageText);
    EXPECT_EQ(InsufficientFundsWindow::Instance->messageText->text,
              "You need 200 more Coins and 1 more Fragment to buy this.");
    // A currency that is not short is left out of the sentence altogether, together with the
    // joining "and".
    EXPECT_EQ(InsufficientFundsWindow::MissingText(0, 4), "You need 4 more Fragments to buy this.");
}

// A bonus in percent and the exact text expected for it.
struct BonusCase {
    float percent;
    const char* text;
};
class BonusTextTest : public ::testing::TestWithParam<BonusCase> {};
// The text never switches to exponent notation in these cases: 2.0e7 becomes "20000000%".
// Fractions end without trailing zeros, and a value as small as 0.0000012 is written as "0%".
TEST_P(BonusTextTest, IsWrittenInPlainDigits) {
    EXPECT_EQ(CollectableInfoUIWindow::BonusText(GetParam().percent), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, BonusTextTest,
                         ::testing::Values(BonusCase{132.5f, "132.5%"}, BonusCase{12, "12%"},
                                           BonusCase{0, "0%"}, BonusCase{0.25f, "0.25%"},
                                           BonusCase{1500000, "1500000%"},
                                           BonusCase{0.0000012f, "0%"},
                                           BonusCase{2.0e7f, "20000000%"}));

TEST_F(CompendiumScreensTest, TheSwipeRecogniserComesAndGoesWithoutTouchingAnother) {
    auto blockPan = std::make_shared<PanRecognizer>();
    // A second recogniser, registered before the screen opens, stands for another user of the
    // shared list; it must still be there after the compendium has come and gone.
    TouchGestures::AddRecognizer(blockPan);
    Open();
    ASSERT_TRUE(Ui().panRecognizer());
    EXPECT_TRUE(TouchGestures::HasRecognizer(*Ui().panRecognizer()));
    EXPECT_TRUE(TouchGestures::HasRecognizer(*blockPan));
    Click(cs::kCloseButton);
    Frame();
    EXPECT_EQ(UIManager::GetState(), State::mainMenu);
    EXPECT_FALSE(Ui().isShown());
    // The screen keeps its recogniser object after closing, which is why it can still be
    // dereferenced here; what ends is its registration with TouchGestures.
    EXPECT_FALSE(TouchGestures::HasRecognizer(*Ui().panRecognizer()));
    EXPECT_TRUE(TouchGestures::HasRecognizer(*blockPan));
}

// The badge is followed over time: close to 1 after 0.35 s, close to 0.5 after 1.35 s. The
// tolerance of 0.05 leaves room for the frame steps.
TEST_F(CompendiumScreensTest, TheBonusBadgeFadesInThenOut) {
    CollectionBonusImage& badge = *CollectionBonusImage::instance;
    EXPECT_EQ(badge.gameObject().GetComponentInChildren<Text>()->text, "Artifact Bonus");
    EXPECT_FLOAT_EQ(badge.opacity(), 0);
    CollectionBonusImage::Show();
    Frames(0.35);
    EXPECT_NEAR(badge.opacity(), 1, 0.05);
    Frames(1.0);
    EXPECT_NEAR(badge.opacity(), 0.5, 0.05);
    CollectionBonusImage::Show();  // restarts from where it is
    Frames(0.35);
    EXPECT_NEAR(badge.opacity(), 1, 0.05);
    // The second Show() has restarted the course, so the badge needs a further fade of its own;
    // 2.1 s later it is fully invisible again.
    Frames(2.1);
    EXPECT_FLOAT_EQ(badge.opacity(), 0);
}

}  // namespace
