// The pan recogniser: silent for the first 0.5 cm, then one report per frame of movement whose
// deltas add up to the whole travel, then a finished report.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/Screen.h"
#include "platform/input/TouchGestures.h"

namespace {

// Where the drags start. The offsets in the cases are added to this point, so they equal the
// travel from the press.
constexpr Vector2 kStart{100, 100};

void Frame() {
    Engine::RunFrame(1.0 / 60);
}

/// Registers one recogniser and writes down what it reports.
struct PanLog {
    // The callbacks below capture `this`, so a log must stay at the same address for as long as
    // its recogniser can report.
    explicit PanLog(float minimumCm = 0.5f) : pan(std::make_shared<PanRecognizer>(minimumCm)) {
        pan->gestureRecognized.Subscribe(
            [this](PanRecognizer& p) { deltas.push_back(p.deltaTranslation()); });
        pan->gestureComplete.Subscribe([this](PanRecognizer& p) {
            ++completes;
            // Kept to show that the translation can still be read in the finished report, where it
            // holds the last reported delta.
            lastAtComplete = p.deltaTranslation();
        });
        TouchGestures::AddRecognizer(pan);
    }
    std::shared_ptr<PanRecognizer> pan;
    std::vector<Vector2> deltas;
    int completes = 0;
    Vector2 lastAtComplete{0, 0};
};

struct PanCase {
    const char* name;
    float dpi;  // 0: the display does not say
    /// Offsets from the press point: one list of moves per frame.
    std::vector<std::vector<Vector2>> frames;
    // Also an offset from the press point. It may differ from the last move, and the difference is
    // then reported before the pan completes.
    Vector2 release;
    // Empty when the travel stays below the minimum; such a drag reports no completion either.
    std::vector<Vector2> expectedDeltas;
    int expectedCompletes;
};

// At 96 dpi half a centimetre is 18.9 pixels; at 254 dpi it is 50.
const PanCase kPanCases[] = {
    {"ShortOfHalfACentimetreReportsNothing", 96, {{{10, 0}}, {{18, 0}}}, {18, 0}, {}, 0},
    {"PastHalfACentimetreReportsAllTheTravel", 96, {{{10, 0}}, {{19, 0}}}, {19, 0}, {{19, 0}}, 1},
    {"DiagonalTravelCounts", 96, {{{14, 14}}}, {14, 14}, {{14, 14}}, 1},
    {"UnknownDensityIs96Dpi", 0, {{{18, 0}}, {{19, 0}}}, {19, 0}, {{19, 0}}, 1},
    {"DeltasAddUpToTheTravel",
     96,
     {{{10, 0}}, {{25, 0}}, {{25, 30}}, {{60, 40}}},
     {60, 40},
     {{25, 0}, {0, 30}, {35, 10}},
     1},
    {"SeveralMovesInAFrameMakeOneReport",
     96,
     {{{30, 0}, {40, 5}, {50, 10}}},
     {50, 10},
     {{50, 10}},
     1},
    {"AStillFrameReportsNothing",
     96,
     {{{30, 0}}, {}, {{30, 0}}, {{45, 0}}},
     {45, 0},
     {{30, 0}, {15, 0}},
     1},
    {"AReleaseElsewhereReportsTheRest", 96, {{{30, 0}}}, {40, -5}, {{30, 0}, {10, -5}}, 1},
    {"DenserScreensNeedMorePixels", 254, {{{49, 0}}, {{50, 0}}}, {50, 0}, {{50, 0}}, 1},
    {"BackAndForthIsMeasuredFromThePress",
     96,
     {{{-30, 0}}, {{0, 0}}},
     {0, 0},
     {{-30, 0}, {30, 0}},
     1},
};

class PanRecognizerTest : public ::testing::TestWithParam<PanCase> {};

// The press, each list of moves and the release get a frame of their own, so the number of reports
// can be compared with the number of frames.
TEST_P(PanRecognizerTest, ReportsPerFrameMovementAfterTheMinimumTravel) {
    const PanCase& c = GetParam();
    // The recogniser turns centimetres into pixels with this density, so the renderer is in place
    // before the pointer goes down.
    Renderer::SetCurrent(std::make_shared<NullRenderer>(Vector2{800, 600}, c.dpi));
    PanLog log;

    Input::InjectPointerDown(kStart);
    Frame();
    for (const auto& moves : c.frames) {
        for (Vector2 offset : moves) {
            Input::InjectPointerMove(kStart + offset);
        }
        // Runs for an empty list too, which is how a case describes a frame where the finger
        // rests.
        Frame();
    }
    Input::InjectPointerUp(kStart + c.release);
    Frame();

    EXPECT_EQ(log.deltas, c.expectedDeltas);
    EXPECT_EQ(log.completes, c.expectedCompletes);
    // A drag that was too short has no deltas: its release offset is not zero, and back() must not
    // be called on an empty vector.
    if (!c.expectedDeltas.empty()) {
        Vector2 sum{0, 0};
        for (Vector2 d : log.deltas) {
            sum += d;
        }
        // This holds because the first report includes the silent travel. In
        // "DeltasAddUpToTheTravel" the 10 pixels of the first frame are part of the first delta of
        // 25: 25 + 0 + 35 = 60 and 0 + 30 + 10 = 40.
        EXPECT_EQ(sum, c.release);
        EXPECT_EQ(log.lastAtComplete, c.expectedDeltas.back());
    }
}

// The minimum is 0.5 / 2.54 * dpi, measured in a straight line from the press. At 96 dpi that is
// 18.9 pixels, so 18 is too short and 19 is enough; a move of (14, 14) is 19.8 long and passes,
// though neither axis does alone.
INSTANTIATE_TEST_SUITE_P(Travels, PanRecognizerTest, ::testing::ValuesIn(kPanCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PanServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer::SetCurrent(std::make_shared<NullRenderer>(Vector2{800, 600}, 96.0f));
    }
    // Presses, moves once and releases at the same spot, in a frame each. A pan past the minimum
    // thus gives exactly one delta, equal to `to`.
    static void Drag(Vector2 to, int pointer = 0) {
        Input::InjectPointerDown(kStart, pointer);
        Frame();
        Input::InjectPointerMove(kStart + to, pointer);
        Frame();
        Input::InjectPointerUp(kStart + to, pointer);
        Frame();
    }
};

TEST_F(PanServiceTest, EveryRegisteredRecogniserHearsTheSamePan) {
    PanLog first;
    PanLog second(1.0f);  // 37.8 pixels

    // 30 pixels lie between the two minimums of 18.9 and 37.8, so only the first recogniser may
    // report.
    Drag({30, 0});

    EXPECT_EQ(first.deltas, (std::vector<Vector2>{{30, 0}}));
    EXPECT_TRUE(second.deltas.empty());
    EXPECT_EQ(TouchGestures::recognizerCount(), 2);
}

TEST_F(PanServiceTest, ARemovedRecogniserStopsReportingAtOnce) {
    PanLog log;
    Input::InjectPointerDown(kStart);
    Frame();
    Input::InjectPointerMove(kStart + Vector2{30, 0});
    Frame();

    // Removed in the middle of a pan: neither the further move nor the release may reach the log,
    // not even as a completion.
    TouchGestures::RemoveRecognizer(*log.pan);
    Input::InjectPointerMove(kStart + Vector2{60, 0});
    Frame();
    Input::InjectPointerUp(kStart + Vector2{60, 0});
    Frame();

    EXPECT_EQ(log.deltas, (std::vector<Vector2>{{30, 0}}));
    EXPECT_EQ(log.completes, 0);
    EXPECT_EQ(TouchGestures::recognizerCount(), 0);
}

TEST_F(PanServiceTest, AListenerMayReplaceEveryRecogniserDuringItsReport) {
    PanLog old;
    std::shared_ptr<PanRecognizer> replacement;
    // Runs while the service is still delivering the report, so the set of recognisers changes
    // underneath that delivery. PanLog subscribed first and has its own callback on the same
    // event.
    old.pan->gestureComplete.Subscribe([&](PanRecognizer&) {
        TouchGestures::RemoveAllRecognizers();
        replacement = std::make_shared<PanRecognizer>();
        TouchGestures::AddRecognizer(replacement);
    });

    Drag({30, 0});
    int reports = 0;
    // `replacement` is null until the first drag has completed, so this subscription has to come
    // after it.
    replacement->gestureRecognized.Subscribe([&](PanRecognizer&) { ++reports; });
    Drag({0, 40});

    EXPECT_EQ(old.completes, 1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(TouchGestures::recognizerCount(), 1);
}

TEST_F(PanServiceTest, ASecondFingerDoesNotDisturbThePanInProgress) {
    PanLog log;
    Input::InjectPointerDown(kStart, 1);
    Frame();
    Input::InjectPointerDown({500, 500}, 2);
    // This finger travels 100 pixels, far beyond the minimum, but the pan belongs to the finger
    // that was pressed first.
    Input::InjectPointerMove({600, 500}, 2);
    Input::InjectPointerMove(kStart + Vector2{0, 25}, 1);
    Frame();
    Input::InjectPointerUp({600, 500}, 2);
    Input::InjectPointerUp(kStart + Vector2{0, 25}, 1);
    Frame();

    EXPECT_EQ(log.deltas, (std::vector<Vector2>{{0, 25}}));
    EXPECT_EQ(log.completes, 1);
}

TEST_F(PanServiceTest, TheDensityOverrideWinsOverTheDisplay) {
    // The renderer still says 96 dpi, where the minimum would be 18.9 pixels. With the override it
    // is 0.5 / 2.54 * 254 = 50, so a drag of 45 is too short.
    Screen::SetDpiOverride(254);
    PanLog log;
    EXPECT_FLOAT_EQ(log.pan->MinimumDistancePixels(), 50);

    Drag({45, 0});
    EXPECT_TRUE(log.deltas.empty());
    // Halves the minimum to 25 pixels, so the same drag of 45 now passes. The new value applies to
    // the next press of a recogniser already registered.
    log.pan->SetMinimumDistanceCm(0.25f);
    Drag({45, 0});
    EXPECT_EQ(log.deltas, (std::vector<Vector2>{{45, 0}}));
}

TEST_F(PanServiceTest, LosingTheFocusEndsThePan) {
    PanLog log;
    Input::InjectPointerDown(kStart);
    Frame();
    Input::InjectPointerMove(kStart + Vector2{30, 0});
    Frame();
    // No release is injected: losing the focus alone has to complete the pan and bring the
    // recogniser back to Idle.
    Input::InjectFocus(false);
    Frame();

    EXPECT_EQ(log.completes, 1);
    EXPECT_EQ(log.pan->state(), PanRecognizer::State::Idle);
}

}  // namespace
