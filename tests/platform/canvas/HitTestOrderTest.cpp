// Which element a press reaches: canvas sorting order, hierarchy order, canvas groups.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"

using namespace canvastest;

namespace {

// Picks the CanvasGroup that goes on the panel around the front button. None adds no component at
// all, NonBlocking clears only blocksRaycasts and NonInteractable clears only interactable, so
// those rows each change one flag.
enum class FrontGroup { None, NonBlocking, NonInteractable, NonInteractableIgnoringParent };
enum class Clicked { None, Back, Front };

// One row sets up two overlapping buttons on two canvases and names the one that must click.
// overUi stays at its default in each row of the table, because a button still takes the press
// even where the front one is skipped.
struct OrderCase {
    const char* name;
    int backOrder;
    int frontOrder;
    FrontGroup group = FrontGroup::None;
    bool frontActive = true;
    bool frontRaycastTarget = true;
    // None is not the same as missing the interface: in the NonInteractable row neither button
    // clicks, yet overUi is still true.
    Clicked expected = Clicked::None;
    bool overUi = true;
};

// The back canvas is created first, so it comes earlier in the hierarchy. With orders 2 and 1 it
// still wins, which shows that sorting order is compared first; with 0 and 0 the hierarchy decides
// and the later front canvas wins.
const OrderCase kOrderCases[] = {
    {"HigherOrderOnTop", 0, 1, FrontGroup::None, true, true, Clicked::Front},
    {"HigherOrderWinsOverHierarchy", 2, 1, FrontGroup::None, true, true, Clicked::Back},
    {"EqualOrderLaterInHierarchyOnTop", 0, 0, FrontGroup::None, true, true, Clicked::Front},
    {"NegativeOrderBelow", 0, -1, FrontGroup::None, true, true, Clicked::Back},
    {"NonBlockingGroupLetsThePressThrough", 0, 1, FrontGroup::NonBlocking, true, true,
     Clicked::Back},
    {"NonInteractableGroupTakesThePressButDoesNotClick", 0, 1, FrontGroup::NonInteractable, true,
     true, Clicked::None},
    {"InactiveElementIsSkipped", 0, 1, FrontGroup::None, false, true, Clicked::Back},
    {"NoRaycastTargetIsSkipped", 0, 1, FrontGroup::None, true, false, Clicked::Back},
};

class HitTestOrderTest : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override { UseScreen({800, 600}); }
};

TEST_P(HitTestOrderTest, APressGoesToTheTopMostRaycastTarget) {
    const OrderCase& c = GetParam();
    // Must be created before the front canvas: the equal-order row depends on this sequence.
    Canvas& back = MakeCanvas("BackCanvas", c.backOrder);
    Button& backButton = MakeButton("BackButton", back.transform(), {0, 0}, {200, 200});
    Canvas& front = MakeCanvas("FrontCanvas", c.frontOrder);
    // The panel puts the group on an ancestor of the button, so the rows test flags that reach the
    // button through its parent.
    GameObject& panel = MakeElement("Panel", front.transform(), {0, 0}, {400, 400}).gameObject();
    Button& frontButton = MakeButton("FrontButton", panel.transform(), {0, 0}, {200, 200});
    frontButton.gameObject().SetActive(c.frontActive);
    // The flag sits on the button's Image. The pointer is used unchecked, so MakeButton has to
    // supply that component.
    frontButton.gameObject().GetComponent<Image>()->raycastTarget = c.frontRaycastTarget;
    if (c.group != FrontGroup::None) {
        CanvasGroup& group = panel.AddComponent<CanvasGroup>();
        group.blocksRaycasts = c.group != FrontGroup::NonBlocking;
        group.interactable = c.group != FrontGroup::NonInteractable;
    }
    int backClicks = 0;
    int frontClicks = 0;
    backButton.onClick.Subscribe([&] { ++backClicks; });
    frontButton.onClick.Subscribe([&] { ++frontClicks; });

    // Both buttons are centred in the 800 x 600 window and cover x 300 to 500 and y 200 to 400, so
    // this point lies on both.
    EXPECT_EQ(EventSystem::IsOverUI({400, 300}), c.overUi);
    Tap({400, 300});

    // Both counters are checked in each row, so a press that clicked the two buttons at once would
    // fail too.
    EXPECT_EQ(backClicks, c.expected == Clicked::Back ? 1 : 0);
    EXPECT_EQ(frontClicks, c.expected == Clicked::Front ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTestOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

class HierarchyOrderTest : public ::testing::Test {
protected:
    void SetUp() override { UseScreen({800, 600}); }
};

// First covers x 300 to 500, Second 450 to 650 and Child 310 to 330. Each tap picks a point where
// a different pair, or First alone, is under the pointer.
TEST_F(HierarchyOrderTest, LaterSiblingsAndChildrenLieOnTop) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& first = MakeButton("First", canvas.transform(), {0, 0}, {200, 200});
    Button& second = MakeButton("Second", canvas.transform(), {150, 0}, {200, 200});
    Button& child = MakeButton("Child", first.transform(), {-80, 0}, {20, 20});
    // One list shared by the three buttons records the order of the clicks as well as their
    // number.
    std::vector<std::string> clicks;
    first.onClick.Subscribe([&] { clicks.push_back("First"); });
    second.onClick.Subscribe([&] { clicks.push_back("Second"); });
    child.onClick.Subscribe([&] { clicks.push_back("Child"); });

    Tap({360, 300});  // only First is there
    Tap({470, 300});  // First and Second overlap: the later sibling wins
    Tap({320, 300});  // First's child, at 320 (400 - 80)
    // Moves First behind Second in sibling order, so the same point in the overlap, x 450 to 500,
    // now belongs to First.
    first.transform().SetAsLastSibling();
    Tap({470, 300});

    EXPECT_EQ(clicks, (std::vector<std::string>{"First", "Second", "Child", "First"}));
}

// The first tap compares the popup's own 5 with Later's 1, and the popup wins. Once the override
// is off, sortingOrder still holds 5 but no longer counts, so Later wins with 1 against 0.
TEST_F(HierarchyOrderTest, ANestedCanvasWithItsOwnOrderLiesOverALaterCanvas) {
    Canvas& outer = MakeCanvas("Outer", 0);
    GameObject& popupObject = GameObject::Create("Popup", &outer.transform());
    Canvas& popup = popupObject.AddComponent<Canvas>();
    popup.overrideSorting = true;
    popup.sortingOrder = 5;
    Button& popupButton = MakeButton("PopupButton", popupObject.transform(), {0, 0}, {100, 100});
    Canvas& later = MakeCanvas("Later", 1);
    Button& laterButton = MakeButton("LaterButton", later.transform(), {0, 0}, {100, 100});
    int popupClicks = 0;
    int laterClicks = 0;
    popupButton.onClick.Subscribe([&] { ++popupClicks; });
    laterButton.onClick.Subscribe([&] { ++laterClicks; });

    Tap({400, 300});
    popup.overrideSorting = false;  // back to the outer canvas's order 0
    Tap({400, 300});

    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(laterClicks, 1);
}

TEST_F(HierarchyOrderTest, AGroupIgnoringItsParentsStaysInteractable) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeElement("Panel", canvas.transform(), {0, 0}, {400, 400}).gameObject();
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    outer.interactable = false;
    outer.alpha = 0.5f;
    Button& locked = MakeButton("Locked", panel.transform(), {-100, 0}, {100, 100});
    GameObject& island =
        MakeElement("Island", panel.transform(), {100, 0}, {100, 100}).gameObject();
    CanvasGroup& inner = island.AddComponent<CanvasGroup>();
    // Cuts the island off from the panel's group. Free therefore stays interactable and its alpha
    // is the inner 0.8, with no share of the panel's 0.5.
    inner.ignoreParentGroups = true;
    inner.alpha = 0.8f;
    Button& free = MakeButton("Free", island.transform(), {0, 0}, {100, 100});
    int lockedClicks = 0;
    int freeClicks = 0;
    locked.onClick.Subscribe([&] { ++lockedClicks; });
    free.onClick.Subscribe([&] { ++freeClicks; });

    // Locked is centred at 400 - 100 = 300 and Free, through its island, at 400 + 100 = 500.
    Tap({300, 300});
    Tap({500, 300});

    EXPECT_EQ(lockedClicks, 0);
    EXPECT_EQ(freeClicks, 1);
    EXPECT_FALSE(locked.IsInteractable());
    EXPECT_TRUE(free.IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(locked.gameObject()).alpha, 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(free.gameObject()).alpha, 0.8f);
}

}  // namespace
