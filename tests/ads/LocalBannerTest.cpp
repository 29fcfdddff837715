// The embedded banner: it loads after the network's latency, shows the house adverts in a strip
// along the bottom, keeps the game's views and canvases above it while shown, and gives the
// space back when hidden or gone; a failing banner only logs.
#include "platform/ads/local/LocalBanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/AdPlacement.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Screen.h"

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
}

// The order matters: a strip starts with the first entry and goes on to the second after one
// cycle.
std::vector<HouseAdvert> TwoAdverts() {
    return {{nullptr, "First house advert"}, {nullptr, "Second house advert"}};
}

// Installs a banner of its own for each test, with a latency of 200 ms or 12 frames. Tests that
// run 20 frames after the request therefore find it loaded.
class LocalBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads::AdFaults faults;
        faults.latencyMs = 200;
        banner = std::make_shared<LocalBannerAds>(faults, TwoAdverts(), 3);
        AdManager::SetBanner(banner);
    }
    std::shared_ptr<LocalBannerAds> banner;
};

TEST_F(LocalBannerTest, LoadsAfterTheLatencyAndShowsTheFirstHouseAdvertAtTheBottom) {
    ScopedLogCapture capture;
    AdManager::RequestBanner();
    // Six frames are 0.1 s, half the latency, so neither strip nor inset may exist yet. The next
    // 12 bring the total to 0.3 s.
    Frames(6);
    EXPECT_FALSE(banner->IsShown());
    EXPECT_EQ(Screen::bottomInset(), 0);
    Frames(12);
    ASSERT_TRUE(banner->IsShown());
    EXPECT_TRUE(capture->Contains("Banner loaded " + AdManager::bannerID()));
    BannerStrip& strip = *banner->strip();
    EXPECT_EQ(strip.line->text, "First house advert");
    EXPECT_GT(Screen::bottomInset(), 0);
    // The space taken from the game must be exactly the height of the strip, or a gap or an
    // overlap would appear between them.
    EXPECT_EQ(Screen::bottomInset(), strip.PixelHeight());
    // Its strip lies along the bottom edge of the window, as high as the inset.
    GameObject* stripObject = SceneManager::Find("HouseBannerStrip");
    ASSERT_NE(stripObject, nullptr);
    CanvasSystem::UpdateLayout();
    const Rect window = RectTransform::Of(*stripObject).WindowRect();
    // Window coordinates grow downwards, so the bottom edge of the strip is its yMax and equals
    // the screen height.
    EXPECT_NEAR(window.yMax(), Screen::height(), 1);
    EXPECT_NEAR(window.height, Screen::bottomInset(), 1);
    EXPECT_NEAR(window.width, Screen::width(), 1);
}

TEST_F(LocalBannerTest, TheGamesCanvasAndCameraStayAboveTheStrip) {
    GameObject& root = GameObject::Create("Game Canvas");
    root.AddComponent<Canvas>();
    GameObject& buttonObject = GameObject::Create("Bottom Button", &root.transform());
    RectTransform& button = RectTransform::Of(buttonObject);
    // Tied to the bottom edge of its canvas, so it moves by exactly as much as that edge does.
    button.SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {200, 60});
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0, 0, -10});
    CanvasSystem::UpdateLayout();
    // Both positions are taken before the banner exists; the checks below compare against them.
    const float bottomBefore = button.WindowRect().yMax();
    const Vector3 centreBefore = camera.WorldToScreenPoint({0, 0, 0});

    AdManager::RequestBanner();
    Frames(20);
    ASSERT_TRUE(banner->IsShown());
    CanvasSystem::UpdateLayout();
    const int inset = Screen::bottomInset();
    // Upwards is towards smaller y, so the button's bottom edge drops in value by the whole inset.
    EXPECT_NEAR(button.WindowRect().yMax(), bottomBefore - static_cast<float>(inset), 0.5f);
    // The view's centre rises by half the strip: the picture fills the window above it.
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    // The view keeps its middle in the space that is left: in a window 720 high, an inset of 90
    // would move the centre from 360 to (720 - 90) / 2 = 315, half the inset.
    EXPECT_NEAR(centre.y, centreBefore.y - static_cast<float>(inset) / 2, 0.5f);
    // Pointing still finds what is drawn under the pointer.
    const Vector3 somewhere{1.5f, -2.0f, 4};
    const Vector3 onScreen = camera.WorldToScreenPoint(somewhere);
    // The screen point carries its depth in z, so converting it back must give the starting point,
    // provided both directions allow for the inset in the same way.
    const Vector3 back = camera.ScreenToWorldPoint(onScreen);
    EXPECT_NEAR(back.x, somewhere.x, 1e-3);
    EXPECT_NEAR(back.y, somewhere.y, 1e-3);
    const Ray ray = camera.ScreenPointToRay({onScreen.x, onScreen.y});
    const Vector3 toPoint = glm::normalize(somewhere - ray.origin);
    // Both vectors have length one, so a product of 1 means the ray points straight at the chosen
    // point.
    EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1, 1e-4);

    AdManager::HideBanner();
    CanvasSystem::UpdateLayout();
    EXPECT_EQ(Screen::bottomInset(), 0);
    // Hiding needs only a new layout, not a frame, to give the button its old place back.
    EXPECT_NEAR(button.WindowRect().yMax(), bottomBefore, 0.5f);
}

TEST_F(LocalBannerTest, HideShowAndDestroySwitchTheStripAndTheSpace) {
    AdManager::RequestBanner();
    Frames(20);
    ASSERT_TRUE(banner->IsShown());
    AdManager::HideBanner();
    // Hiding and showing a loaded banner take effect inside the call, so no frame is run before
    // these checks.
    EXPECT_FALSE(banner->IsShown());
    EXPECT_EQ(Screen::bottomInset(), 0);
    AdManager::ShowBanner();
    EXPECT_TRUE(banner->IsShown());
    EXPECT_GT(Screen::bottomInset(), 0);
    banner->Destroy();
    // Lets the destroyed strip leave the scene before it is looked for by name.
    Frames(1);
    EXPECT_FALSE(banner->IsShown());
    EXPECT_EQ(banner->strip(), nullptr);
    EXPECT_EQ(SceneManager::Find(BannerStrip::kRootName), nullptr);
    EXPECT_EQ(Screen::bottomInset(), 0);
}

TEST_F(LocalBannerTest, HiddenBeforeItLoadsItStaysHidden) {
    AdManager::RequestBanner();
    // Hidden while the load is still under way. The load finishes all the same, which is why
    // ShowBanner below can show the strip at once, without another wait.
    AdManager::HideBanner();
    Frames(20);
    EXPECT_FALSE(banner->IsShown());
    EXPECT_EQ(Screen::bottomInset(), 0);
    AdManager::ShowBanner();
    EXPECT_TRUE(banner->IsShown());
}

TEST_F(LocalBannerTest, TheStripTakesTheNextHouseAdvertInTurn) {
    AdManager::RequestBanner();
    Frames(20);
    ASSERT_TRUE(banner->IsShown());
    // The strip appeared some frames before the 20 were over, so one full cycle and two more
    // frames end just after its first change.
    Frames(static_cast<int>(BannerStrip::kCycleSeconds * 60) + 2);
    EXPECT_EQ(banner->strip()->line->text, "Second house advert");
}

// A still menu's loop sleeps; the banner asks for the frame its next advert is due in.
TEST_F(LocalBannerTest, TheStripAsksForTheFrameOfItsNextAdvert) {
    AdManager::RequestBanner();
    Frames(20);
    ASSERT_TRUE(banner->IsShown());
    const double due = FrameDemand::SecondsUntilDue();
    // Only the few frames since the strip appeared have been used up, far less than a second, so
    // the due time lies within the last second of a full cycle.
    EXPECT_GT(due, BannerStrip::kCycleSeconds - 1);
    EXPECT_LE(due, BannerStrip::kCycleSeconds);
}

// Follows one line through the fitting steps: full size while it fits, then smaller on a single
// line down to kOneLineMinSize, then two lines at no less than kMinTextSize, and back to full size
// when the window widens.
TEST(LocalBannerFitTest, ALongLineShrinksToFitTheStripInANarrowWindowOnly) {
    const std::string longLine =
        "Orrery Drift: set the planets turning in this calm puzzle of orbits";
    ads::AdFaults faults;
    faults.latencyMs = 0;
    auto banner =
        std::make_shared<LocalBannerAds>(faults, std::vector<HouseAdvert>{{nullptr, longLine}}, 1);
    AdManager::SetBanner(banner);
    AdManager::RequestBanner();
    Frames(3);
    ASSERT_TRUE(banner->IsShown());
    Text& line = *banner->strip()->line;
    EXPECT_FLOAT_EQ(line.fontSize, BannerStrip::kTextSize);  // one line at 1280 x 720
    // 640 wide: smaller, still on one line.
    canvastest::UseScreen({640, 900});
    // Gives the strip time to notice the new window size and fit its text again.
    Frames(2);
    EXPECT_LT(line.fontSize, BannerStrip::kTextSize);
    EXPECT_GE(line.fontSize, BannerStrip::kOneLineMinSize);
    // The unbroken width fits its rectangle, so the text still takes one line.
    EXPECT_LE(line.PreferredSize().x, line.rectTransform().rect().width);
    // Narrower: two lines, with a margin above and below them.
    for (Vector2 size : {Vector2{500, 900}, Vector2{360, 800}}) {
        SCOPED_TRACE(std::to_string(size.x));
        canvastest::UseScreen(size);
        Frames(2);
        EXPECT_LT(line.fontSize, BannerStrip::kTextSize);
        EXPECT_GE(line.fontSize, BannerStrip::kMinTextSize);
        // Here the unbroken line is wider than its rectangle, so it has to wrap. The height limit
        // leaves 8 units of the strip free, 4 above and 4 below when centred.
        EXPECT_GT(line.PreferredSize().x, line.rectTransform().rect().width);
        EXPECT_LE(line.PreferredSize().y, BannerStrip::kHeight - 8);
    }
    canvastest::UseScreen({1920, 1080});
    Frames(2);
    // The size is worked out afresh for each window, so the earlier shrinking does not stick.
    EXPECT_FLOAT_EQ(line.fontSize, BannerStrip::kTextSize);
    banner->Destroy();
}

TEST_F(LocalBannerTest, AFailingBannerLogsItsMessageAndLeavesTheScreenAlone) {
    // Set before the request, so the load itself runs into the fault.
    banner->faults().banner = ads::BannerFault::Fail;
    ScopedLogCapture capture;
    AdManager::RequestBanner();
    Frames(20);
    EXPECT_FALSE(banner->IsShown());
    EXPECT_EQ(Screen::bottomInset(), 0);
    // Exactly one message, so the failure is not logged again in later frames. Being fatal, the
    // check also guards the access to the first entry below.
    ASSERT_EQ(capture->Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture->Messages(LogLevel::Error)[0].find("Banner failed to load"),
              std::string::npos);
}

TEST(BannerFaultsTest, TheAdsSectionSetsTheBannerFault) {
    std::vector<std::string> warnings;
    EXPECT_EQ(ads::AdFaults::Parse(R"({"ads": {"banner": "fail"}})", warnings).banner,
              ads::BannerFault::Fail);
    EXPECT_TRUE(warnings.empty());
    // An unknown word falls back to no fault and adds one warning with the member's full path. The
    // list was still empty after the valid text above, so the count belongs to this call alone.
    EXPECT_EQ(ads::AdFaults::Parse(R"({"ads": {"banner": "sometimes"}})", warnings).banner,
              ads::BannerFault::None);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ads.banner"), std::string::npos);
}

}  // namespace

namespace {

// Keeps count of time in frames: 30 before the load and 10 after it make 0.67 s, and 90 more reach
// 2.17 s, just past the second ask.
TEST(NetworkBannerRoutineTest, PollsEveryTwoSecondsAndShowsTheNetworksBannerOnceReady) {
    ads::AdFaults faults;
    faults.latencyMs = 100;
    auto network = std::make_shared<LocalAdNetwork>(faults, std::vector<HouseAdvert>{}, 5);
    AdPlacement::SetNetwork(network);
    network->Initialize("test", false, true);
    AdManager::ShowNetworkBannerWhenReady();
    AdManager::ShowNetworkBannerWhenReady();  // one routine only
    EXPECT_TRUE(AdManager::NetworkBannerRoutineRunning());
    Frames(30);
    // Loaded only after the first ask has found nothing, so the routine has to come round again.
    network->Load(std::string(AdPlacement::kBanner), {});
    Frames(10);
    ASSERT_TRUE(network->IsReady(std::string(AdPlacement::kBanner)));
    // The banner is ready but not yet shown, which proves that the routine asks at intervals and
    // is not told of the load.
    EXPECT_EQ(network->Showing(), "");  // the next ask is at 2 s
    Frames(90);
    EXPECT_EQ(network->Showing(), AdPlacement::kBanner);
    // Once the banner is up the routine has done its work and ends.
    EXPECT_FALSE(AdManager::NetworkBannerRoutineRunning());
}

}  // namespace
