// Shared game behaviour: rewards, score comparison, the first-play rule and the tap contract.

#include "core/Game.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "collection/Compendium.h"
#include "config/RemoteConfigManager.h"
#include "core/Cube.h"
#include "core/CubeFeedback.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "core/GameBlock.h"
#include "core/GameProgress.h"
#include "core/GameStatistics.h"
#include "core/PointsGame.h"
#include "core/SelectedCube.h"
#include "core/UVMapper.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"

namespace {
// Runs a played game from the making of its block to its disposal. CreateGame makes a block, has
// it filled with cubes and raises GameCreated; RestartGame refills the same block and raises
// GameRestarted. Taps come in from the block through CheckForCubeMatch, which removes a pair or
// gives the selection up, and the block's deselection event comes back here to stop the pulses.
// The block reference can be null, before CreateGame has succeeded and after Dispose, so methods
// that use it test it first.
ClassStateReset resetGame{[] {
    // This is a copy of the shared pointer, so the game outlives the call even though Dispose
    // clears the current one.
    if (auto game = Game::current()) {
        game->Dispose();
    }
    Game::LastGameWon = false;
}};

constexpr std::string_view kNotPlayed = "NotPlayed";
constexpr std::string_view kPlayed = "Played";
}  // namespace

using Brisko::Sound::SoundManager;

// The lambda captures this and calls a virtual method, so a mode's override handles the event.
// Dispose ends the subscription.
Game::Game()
    : _deselectedSubscription(
          GameBlock::OnCubeDeselected,
          [this](const std::vector<Ref<Cube>>& cubes) { GameBlock_OnCubeDeselected(cubes); }) {}

int Game::defaultDiscoveryTypeModifier() const {
    return RemoteConfigManager::settings().DefaultDiscoveryTypeModifier;
}

void Game::GameBlock_OnCubeDeselected(const std::vector<Ref<Cube>>& cubes) {
    for (const Ref<Cube>& cube : cubes) {
        if (cube) {
            cube->StopPulse();
        }
    }
    SoundManager::PlaySFX(SoundManager::CubeDeselectedSFX, 1);
}

void Game::CreateGame(std::shared_ptr<GameType> type) {
    gameType = std::move(type);
    if (!gameType) {
        return;
    }
    const std::string& templateName = gameType->gameBlockPrefab.empty()
                                          ? GameType::kDefaultBlockPrefab
                                          : gameType->gameBlockPrefab;
    auto blockTemplate = GameBlock::LoadTemplate(templateName);
    GameBlock* block =
        blockTemplate ? Instantiate(*blockTemplate).GetComponent<GameBlock>() : nullptr;
    // Covers both a template that did not load and a made object without a GameBlock component.
    if (block == nullptr) {
        Log::Error("The block template " + templateName + " could not be made");
        return;
    }
    gameBlock = block;
    if (!block->CreateBlock(gameType->origin, gameType->blockSize, *this)) {
        // Without cubes there is nothing to play: the block goes and the game does not start.
        Destroy(block->gameObject());
        gameBlock.Reset();
        return;
    }
    OnGameBlockCreated();
    block->ImplodeCubes(gameType->assembleDuration);
    block->transform().SetLocalScale(Vector3(gameType->blockScale));
    for (const Ref<Cube>& cube : block->cubes) {
        ResetCubeMaterial(*cube);
    }
    SelectedCube::HideCube(0);
    // The selected design's picture needs the design sprites at the first tap: their list is
    // read now, with the block, rather than in the middle of play.
    CubesCollection::CubeSprites();
    LastGameWon = false;
    hintsUsed = 0;
    GameStatistics::GameStarted(*this);
    UIManager::SetState(UIManager::State::gameInProgress);
    GameCreated.Raise(*this);
    // Comes after the gameInProgress state is set, so that on a mode's first game the instructions
    // state replaces it and is not overwritten.
    ApplyFirstPlayRule();
}

void Game::RestartGame() {
    // A restart in the middle of a game gives that game up; the new run counts afresh.
    GameStatistics::GameStarted(*this);
    hintsUsed = 0;
    if (gameBlock && gameType) {
        GameBlock& block = *gameBlock;
        // The old cubes go back to the pool before CreateBlock lays out the new ones.
        block.ClearBlock();
        if (!block.CreateBlock(block.transform().position(), block.blockSize(), *this)) {
            return;
        }
        for (const Ref<Cube>& cube : block.cubes) {
            ResetCubeMaterial(*cube);
        }
        OnGameBlockCreated();
        block.ImplodeCubes(gameType->assembleDuration);
    }
    LastGameWon = false;
    UIManager::SetState(UIManager::State::gameInProgress);
    GameRestarted.Raise(*this);
}

int Game::PairsLeft() const {
    return gameBlock ? static_cast<int>(gameBlock->cubes.size() / 2) : 0;
}

void Game::TakeHint() {
    ChargeHint();
    ++hintsUsed;
    HintUsed.Raise(*this);
}

bool Game::ValidateCubeClick(Cube& /*cube*/) {
    return true;
}

// Expects the one selected cube at the front of the block's selection. The tapped cube is either
// that same cube, its match or a wrong pair; with nothing selected it also counts as a wrong pair.
Game::MatchType Game::CheckForCubeMatch(Cube& cube) {
    GameBlock* block = gameBlock.Get();
    Cube* selected = block != nullptr && !block->selectedCubes.empty()
                         ? block->selectedCubes.front().Get()
                         : nullptr;
    if (selected == &cube) {
        block->Deselect();
        SoundManager::PlaySFX(SoundManager::CubeDeselectedSFX, 1);
        return MatchType::sameCube;
    }
    if (selected != nullptr && selected->Matches(cube)) {
        block->RemoveMatchingCubes(cube);
        SoundManager::PlaySFX(SoundManager::CubesMatchSFX, 1);
        // RemoveMatchingCubes empties the selection without going through Deselect, so the
        // selected design's picture has to be hidden here.
        SelectedCube::HideCube(0.25f);
        return MatchType::matchedPair;
    }
    // Besides the sound, both cubes show that they do not belong together.
    if (selected != nullptr) {
        CubeFeedback::WrongPair(*selected);
    }
    CubeFeedback::WrongPair(cube);
    HandleUnmatchedPair();
    return MatchType::unmatchedPair;
}

void Game::HandleUnmatchedPair() {
    // Deselect raises the deselection event, which stops the pulse, and hides the selected
    // design's picture.
    if (gameBlock) {
        gameBlock->Deselect();
    }
    SoundManager::PlaySFX(SoundManager::BlockErrorSFX, 0.75f);
}

void Game::Dispose() {
    _deselectedSubscription.Reset();
    if (gameBlock) {
        // Hands the cubes back to the pool before the block object is destroyed.
        gameBlock->ClearBlock();
        Destroy(gameBlock->gameObject());
        gameBlock.Reset();
    }
    // Create may already have made another game current; that one must stay.
    if (_current.get() == this) {
        // Keep this object alive to the end of the call even if `current` was its last owner.
        auto self = _current;
        _current.reset();
    }
}

int Game::GetCoinsRewardAmount() const {
    return Random::Range(MinCoins(), MaxCoins());
}

int Game::GetFragmentsRewardAmount() const {
    return Random::Range(MinFragments(), MaxFragments());
}

float Game::GetTreasureChestFrequency() const {
    // A game without a mode record is treated like the high setting, which leaves the switch and
    // takes the last return.
    switch (gameType ? gameType->treasureChestFrequency : GameType::TreasureChestFrequency::high) {
        case GameType::TreasureChestFrequency::medium:
            return RemoteConfigManager::settings().TreasureChestMedFrequency;
        case GameType::TreasureChestFrequency::low:
            return RemoteConfigManager::settings().TreasureChestLowFrequency;
        case GameType::TreasureChestFrequency::high:
            break;
    }
    return RemoteConfigManager::settings().TreasureChestHighFrequency;
}

// Legality is settled first: a legal score beats an illegal one whichever way the mode counts, and
// two illegal scores tie. A stored value that IsScoreLegal rejects is therefore beaten by the
// first legal result.
int Game::CompareScores(int64_t currentScore, int64_t newScore) const {
    bool currentLegal = IsScoreLegal(currentScore);
    bool newLegal = IsScoreLegal(newScore);
    if (!currentLegal && !newLegal) {
        return 0;
    }
    if (!currentLegal) {
        return 1;
    }
    if (!newLegal) {
        return -1;
    }
    bool timed = gameType && gameType->timerType() != GameType::TimerType::None;
    // With a timer, less is better: 90 stored and 80 new gives 1, 95 new gives -1. Without a timer
    // the same numbers give -1 and 1.
    if (timed) {
        return newScore < currentScore ? 1 : (newScore > currentScore ? -1 : 0);
    }
    return newScore > currentScore ? 1 : (newScore < currentScore ? -1 : 0);
}

// The preference key is the mode's asset name split into words, so renaming the asset makes the
// instructions appear again. The played mark is saved at once and not at the end of the game.
void Game::ApplyFirstPlayRule() {
    if (!gameType) {
        return;
    }
    std::string key = StringExtensions::SplitCamelCase(gameType->assetName);
    if (PlayerPrefs::GetString(key, kNotPlayed) == kNotPlayed) {
        UIManager::SetState(UIManager::State::instructions);
        PlayerPrefs::SetString(key, kPlayed);
        PlayerPrefs::Save();
    }
}

void Game::SetCubeMaterial(Cube& cube, std::shared_ptr<Material> material) {
    SetCubeMaterial(cube, std::move(material), UVMapper::full_uvs());
}

void Game::SetCubeMaterial(Cube& cube, std::shared_ptr<Material> material, const Vector4& uvs) {
    if (auto* renderer = cube.gameObject().GetComponent<CubeRenderer>()) {
        renderer->uvRect = uvs;
        renderer->material = std::move(material);
    }
}

void Game::ResetCubeMaterial(Cube& cube) {
    auto* renderer = cube.gameObject().GetComponent<CubeRenderer>();
    if (renderer == nullptr) {
        return;
    }
    const auto& mapped = CubesCollection::mappedUVs();
    // A cube without a mapped rectangle keeps the one it has and still gets the atlas material.
    if (auto found = mapped.find(&cube); found != mapped.end()) {
        renderer->uvRect = found->second;
    }
    renderer->material = UVMapper::cubesAtlasMaterial();
}

// Multiplies combo, the cube's own rate, the owned quantity and the family's multiplier. Combo 3,
// rate 0.5, 50 owned and multiplier 2 give 3 * 0.5 * 40 * 2 = 120, as the quantity stops counting
// at 40. A design that is not owned pays nothing.
float Game::CalculateCollectionBonus(const Cube& cube) {
    int qty = Compendium::GetCollectedQty(cube);
    if (qty <= 0) {
        return 0;
    }
    // The combo count of a points game multiplies the rate; other games count as one.
    float combo = 1;
    // The cast also gives null when no game is live, and the combo then stays at one.
    if (const auto* points = dynamic_cast<const PointsGame*>(current().get())) {
        combo = static_cast<float>(points->comboCount());
    }
    float familyMultiplier = cube.family ? cube.family->scoreBonusMultiplier : 1.0f;
    return combo * cube.scoreBonus() * static_cast<float>(std::min(qty, 40)) * familyMultiplier;
}

void Game::WriteProgress(nlohmann::json& state) const {
    state["hintsUsed"] = hintsUsed;
}

// A state without the entry is accepted and counts as no hints; an entry that cannot be read
// rejects the state and leaves hintsUsed as it was.
bool Game::ReadProgress(const nlohmann::json& state) {
    int64_t hints = 0;
    if (state.contains("hintsUsed") &&
        !GameProgress::ReadInteger(state, "hintsUsed", 0, 1 << 30, hints)) {
        return false;
    }
    hintsUsed = static_cast<int32_t>(hints);
    return true;
}

void Game::RestoreSelection(const std::vector<Ref<Cube>>& selection) {
    GameBlock* block = gameBlock.Get();
    if (block == nullptr) {
        return;
    }
    for (const Ref<Cube>& cube : selection) {
        // Takes the first live cube only, since the selection is no longer empty after it. One
        // selected cube is what the next tap is compared with.
        if (cube && block->selectedCubes.empty()) {
            block->AddSelectedCube(*cube);
            SelectedCube::ShowCube(cube->textureIndex());
        }
    }
}
