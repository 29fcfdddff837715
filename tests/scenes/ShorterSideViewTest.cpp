// The camera keeps its angle across the shorter side of the window.
#include <gtest/gtest.h>

#include "scenes/main/ShorterSideView.h"

TEST(ShorterSideViewTest, WidensTheVerticalAngleOnlyForTallWindows) {
    struct Case {
        float width;
        float height;
        float vertical;
    };
    // tan(30°) × 1280 / 720 = 1.0264 → 2 × atan = 91.49°; a square and landscape keep 60°.
    const Case cases[] = {
        {1280, 720, 60}, {720, 720, 60}, {720, 1280, 91.49f}, {0, 720, 60}, {720, 0, 60}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ShorterSideView::VerticalDegreesFor(60, c.width, c.height), c.vertical, 0.01f)
            << c.width << "x" << c.height;
    }
}
