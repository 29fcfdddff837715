/*
 * Checks that a background's image follows the UI state, blue on the main menu and grey in the
 * other states tried, and that destroying the object ends its subscription to state changes.
 */
#include "ui/Background.h"

#include <gtest/gtest.h>

#include "platform/canvas/Image.h"
#include "platform/engine/GameObject.h"
#include "ui/ScreenTestSupport.h"

namespace {

using screentest::State;

constexpr Color kMenuBlue{0.1f, 0.2f, 0.6f, 1};
constexpr Color kGameGrey{0.3f, 0.3f, 0.3f, 1};

struct StateCase {
    State state;
    Color expected;
};

TEST(BackgroundTest, TakesTheMenuColourOnlyOnTheMainMenu) {
    screentest::ScreenFixture screens;
    GameObject& object = GameObject::Create("Background");
    Image& image = object.AddComponent<Image>();
    Background& background = object.AddComponent<Background>();
    background.mainMenuColour = kMenuBlue;
    background.gameColour = kGameGrey;
    // The image was never assigned by the test: the component finds the one on its own object.
    ASSERT_EQ(background.image.Get(), &image);

    // The main menu comes up twice so that the change back from grey to blue is tested as well.
    const StateCase cases[] = {
        {State::mainMenu, kMenuBlue},        {State::gameInProgress, kGameGrey},
        {State::instructions, kGameGrey},    {State::mainMenu, kMenuBlue},
        {State::gameOverChoices, kGameGrey}, {State::compendium, kGameGrey},
    };
    for (const StateCase& c : cases) {
        UIManager::SetState(c.state);
        screentest::Frame();
        EXPECT_EQ(image.color, c.expected) << UIManager::StateName(c.state);
    }
}

TEST(BackgroundTest, StopsListeningWhenDestroyed) {
    GameObject& object = GameObject::Create("Background");
    object.AddComponent<Image>();
    object.AddComponent<Background>();
    EXPECT_EQ(UIManager::StateChanged.SubscriberCount(), 1);
    Destroy(object);
    // Destruction takes effect when a frame runs, so the subscriber count is read after one.
    screentest::Frame();
    EXPECT_EQ(UIManager::StateChanged.SubscriberCount(), 0);
}

}  // namespace
