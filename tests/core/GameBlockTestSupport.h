#pragma once
// A probe game class and a fixture that starts games on a hand-made or shipped catalogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/CatalogueTestSupport.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/GameClassRegistry.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"

namespace blocktest {

/// A mode with fixed answers, registered under its own name for these tests only.
class ProbeGame : public Game {
public:
    int MinCoins() const override { return 75; }
    int MaxCoins() const override { return 150; }
    int MinFragments() const override { return 4; }
    int MaxFragments() const override { return 4; }
    void CheckGameStatus() override { ++statusChecks; }
    SetScoreResult SetScore(int64_t) override { return {}; }
    bool IsScoreLegal(int64_t value) const override { return value >= 0; }
    void LoadHiScore() override {}
    void Update() override { ++updates; }
    int statusChecks = 0;
    int updates = 0;
};

inline void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
}

class BlockTest : public audio_test::NullAudioTest {
protected:
    void SetUp() override {
        NullAudioTest::SetUp();
        Brisko::Sound::SoundManager::Init();
        GameObject::Create("UIManager").AddComponent<UIManager>();
        GameClassRegistry::Register("ProbeGame", [] { return Game::Create<ProbeGame>(); });
    }
    void TearDown() override { GameClassRegistry::Unregister("ProbeGame"); }

    /// A copy of a shipped mode played by the probe class, with its own block size and shape.
    static std::shared_ptr<GameType> Mode(int blockSize, bool sphere = false,
                                          const std::string& mode = "Standard") {
        auto type = std::make_shared<GameType>(*GameType::Load(mode));
        type->gameClassName = "ProbeGame";
        type->blockSize = blockSize;
        type->isSphere = sphere;
        return type;
    }
    /// Creates and starts the game of `type`, then lets the screen state settle.
    std::shared_ptr<ProbeGame> Start(const std::shared_ptr<GameType>& type) {
        auto game = std::static_pointer_cast<ProbeGame>(type->CreateGameInstance());
        game->CreateGame(type);
        UIManager::SetState(UIManager::State::gameInProgress);
        Frames(1);
        return game;
    }
    /// The effect clips played so far, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& play : null->plays()) {
            names.push_back(play.clip);
        }
        return names;
    }
};

}  // namespace blocktest
