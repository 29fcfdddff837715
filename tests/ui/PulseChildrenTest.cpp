#include "ui/PulseChildren.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Runs frames up to `lastFrame` and notes, per child, every frame on which it starts to move
// away from its rest scale.
class PulseChildrenTest : public ::testing::Test {
protected:
    PulseChildrenTest() : parent(GameObject::Create("Buttons")) {
        for (const char* name : {"Play", "Shop", "Settings"}) {
            children.push_back(&GameObject::Create(name, &parent.transform()).transform());
        }
    }

    std::vector<std::vector<int>> Watch(int lastFrame) {
        std::vector<std::vector<int>> starts(children.size());
        std::vector<bool> moving(children.size(), false);
        for (; frame < lastFrame; ++frame) {
            Engine::RunFrame(1.0 / 60);
            for (size_t i = 0; i < children.size(); ++i) {
                bool now = children[i]->localScale() != Vectors::one;
                if (now && !moving[i]) {
                    starts[i].push_back(frame + 1);
                }
                moving[i] = now;
            }
        }
        return starts;
    }

    PulseChildren& AddPulse() {
        PulseChildren& pulse = parent.AddComponent<PulseChildren>();
        pulse.initialDelay = 0.5f;
        pulse.loopDelay = 0.25f;
        pulse.pulseLength = 0.1f;
        pulse.repeatPeriod = 1;
        pulse.vibrations = 2;
        // The component started with its defaults when added; start it again with these.
        pulse.SetEnabled(false);
        pulse.SetEnabled(true);
        return pulse;
    }

    GameObject& parent;
    std::vector<Transform*> children;
    int frame = 0;
};

// Round one begins after the initial delay; the children follow a loop delay apart; after the
// last one comes its loop delay and then the repeat period, without the initial delay again.
// A punch made in a frame shows from the next frame on.
TEST_F(PulseChildrenTest, PulsesEachChildInTurnThenRests) {
    AddPulse();
    std::vector<std::vector<int>> starts = Watch(200);
    EXPECT_EQ(starts[0], (std::vector<int>{31, 136}));
    EXPECT_EQ(starts[1], (std::vector<int>{46, 151}));
    EXPECT_EQ(starts[2], (std::vector<int>{61, 166}));
    for (Transform* child : children) {
        EXPECT_EQ(child->localScale(), Vectors::one);
    }
}

TEST_F(PulseChildrenTest, DisablingTheObjectStopsItAndEnablingStartsOverWithTheDelay) {
    AddPulse();
    Watch(40);
    parent.SetActive(false);
    EXPECT_EQ(Watch(100), (std::vector<std::vector<int>>(3)));
    parent.SetActive(true);
    std::vector<std::vector<int>> starts = Watch(200);
    EXPECT_EQ(starts[0], (std::vector<int>{131}));
    EXPECT_EQ(starts[1], (std::vector<int>{146}));
    EXPECT_EQ(starts[2], (std::vector<int>{161}));
}

}  // namespace
