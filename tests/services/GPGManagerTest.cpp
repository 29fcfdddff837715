// Sign-in manager: one live manager, every attempt announced one frame late, never signed in.
#include "services/GPGManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

using Brisko::GPG::GPGManager;

namespace {

class GPGManagerTest : public ::testing::Test {
protected:
    // Listens before a manager exists, so an announcement made too early, without waiting for the
    // frame, is caught as well.
    void SetUp() override {
        _authenticated = EventSubscription<bool>(GPGManager::OnGPGAuthenticated,
                                                 [this](bool v) { announced.push_back(v); });
        _started = EventSubscription<>(GPGManager::AuthenticationStarted, [this] { ++started; });
    }
    static void Frame() { Engine::RunFrame(1.0 / 60); }

    std::vector<bool> announced;
    int started = 0;

private:
    // Declared after announced and started, so the subscriptions are destroyed first and no
    // callback can write to a member that is gone.
    EventSubscription<bool> _authenticated;
    EventSubscription<> _started;
};

// Adding the component starts a silent attempt. It announces its result after one frame but does
// not raise AuthenticationStarted, as an attempt made through Authenticate does.
TEST_F(GPGManagerTest, SilentSignInIsAnnouncedAsSignedOutOneFrameLater) {
    GPGManager& manager = GameObject::Create("GPG").AddComponent<GPGManager>();
    EXPECT_EQ(GPGManager::Instance.Get(), &manager);
    EXPECT_TRUE(announced.empty());
    Frame();
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(GPGManager::IsAuthenticated());
    EXPECT_FALSE(GPGManager::alreadyRequestedThisSession());
}

TEST_F(GPGManagerTest, ASecondManagerDestroysItself) {
    GPGManager& first = GameObject::Create("GPG").AddComponent<GPGManager>();
    Frame();
    // A Ref turns false once its object is destroyed. The single announcement, already made by the
    // first manager, shows that the second one announced no attempt of its own.
    Ref<GameObject> second = &GameObject::Create("GPG 2");
    second->AddComponent<GPGManager>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(GPGManager::Instance.Get(), &first);
    EXPECT_EQ(announced, std::vector<bool>{false});
}

TEST_F(GPGManagerTest, InteractiveSignInStartsAndEndsSignedOut) {
    // Works with no manager created in this test: the start is raised within the call, the result
    // a frame later.
    GPGManager::Authenticate();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(announced.empty());
    Frame();
    EXPECT_EQ(announced, std::vector<bool>{false});
}

TEST_F(GPGManagerTest, SignOutIsAnnouncedOneFrameLater) {
    GPGManager::SignOut();
    EXPECT_TRUE(announced.empty());
    Frame();
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_EQ(started, 0);
}

TEST_F(GPGManagerTest, ARequestToSignInIsRefused) {
    GPGManager& manager = GameObject::Create("GPG").AddComponent<GPGManager>();
    std::optional<bool> answer;
    // The refusal comes within the call, with no frame in between, and an empty callback is
    // accepted too.
    manager.RequestGPGSignIn([&](bool signedIn) { answer = signedIn; });
    EXPECT_EQ(answer, false);
    manager.RequestGPGSignIn({});
}

TEST_F(GPGManagerTest, TheStoredSwitchTurnsTheRequestOffForGood) {
    EXPECT_FALSE(GPGManager::DontRequestSignin());
    PlayerPrefs::SetInt("DisableGPGSignInRequest", 1);
    EXPECT_TRUE(GPGManager::DontRequestSignin());
    GPGManager& manager = GameObject::Create("GPG").AddComponent<GPGManager>();
    std::optional<bool> answer;
    manager.RequestGPGSignIn([&](bool signedIn) { answer = signedIn; });
    EXPECT_EQ(answer, false);
    // A request turned down by the switch does not count as made, so the session flag stays false.
    EXPECT_FALSE(GPGManager::alreadyRequestedThisSession());
}

TEST_F(GPGManagerTest, TheIdentifierTableFollowsTheAuthoredOrder) {
    GameObject::Create("GPG").AddComponent<GPGManager>();
    const auto& constants = GPGManager::GPGConstants();
    // Asserted rather than expected: front and back may not be called on an empty table, so a
    // wrong size has to end the test here.
    ASSERT_EQ(constants.size(), 59u);
    EXPECT_EQ(constants.front().first, "achievement_good_score");
    EXPECT_EQ(constants.back(), (GPGManager::GPGConstant{"leaderboard_speed_cube_fixed_rotation",
                                                         "CgkI8vLu2qQLEAIQOw"}));
}

}  // namespace
