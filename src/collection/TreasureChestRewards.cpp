/*
 * Implements what each kind of chest pays. Coins and fragments follow the same path: ask the
 * current game for the amount, add it to the bank, record it in `lastReward` and show the message
 * if a message component exists. A collectable is drawn by the compendium instead, added to the
 * collection and given a display copy, which becomes the model that the chest sequence raises.
 * That copy lives from GetReward until OnHidden, or until the next copy is made.
 */
#include "collection/TreasureChestRewards.h"

#include <string>

#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "collection/Rotater.h"
#include "collection/TreasureChestMessages.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "core/Game.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace {

// The game whose chest is paid; a chest outside a game pays nothing.
const Game* PayingGame(const char* reward) {
    const Game* game = Game::current().get();
    if (game == nullptr) {
        Log::Error(std::string(reward) + " has no current game to pay the reward of");
    }
    return game;
}

}  // namespace

void CoinsReward::GetReward() {
    const Game* game = PayingGame("CoinsReward");
    // Returning here leaves `lastReward` as it was, so it still describes the previous payment.
    if (game == nullptr) {
        return;
    }
    const int amount = game->GetCoinsRewardAmount();
    Bank::AddCoins(amount, true);
    lastReward = {TreasureChestOutcome::Kind::coins, amount, -1, "coins " + std::to_string(amount)};
    if (TreasureChestMessages::instance) {
        TreasureChestMessages::instance->ShowCoin(amount);
    }
}

void FragmentsReward::GetReward() {
    const Game* game = PayingGame("FragmentsReward");
    if (game == nullptr) {
        return;
    }
    const int amount = game->GetFragmentsRewardAmount();
    Bank::AddFragments(amount, true);
    lastReward = {TreasureChestOutcome::Kind::fragments, amount, -1,
                  "fragments " + std::to_string(amount)};
    if (TreasureChestMessages::instance) {
        TreasureChestMessages::instance->ShowFragments(amount);
    }
}

void CollectableReward::GetReward() {
    // The draw is over the pool's design cubes, so the pool must exist first.
    if (auto catalogue = CubesCollection::Instance()) {
        catalogue->GenerateAvailableBlocksPool();
    }
    const auto& cubes = CubesCollection::cubes();
    const int index = Compendium::GetRandomUnlockedCollectableIndex();
    // The index comes from outside this class, so it is checked for range and for an empty slot
    // before use. With 40 cubes, 0 to 39 can pass; -1 or 40 is logged and nothing is added,
    // recorded or shown.
    if (index < 0 || index >= static_cast<int>(cubes.size()) ||
        !cubes[static_cast<size_t>(index)]) {
        Log::Error("CollectableReward drew design " + std::to_string(index) + " of " +
                   std::to_string(cubes.size()) + "; nothing is paid");
        return;
    }
    const Cube& cube = *cubes[static_cast<size_t>(index)];
    _design = cubes[static_cast<size_t>(index)];
    Compendium::AddItem(cube, 1);
    // A cube without a family is still paid; its description just has nothing between the two
    // spaces.
    const std::string family = cube.family ? cube.family->familyName() : std::string();
    lastReward = {TreasureChestOutcome::Kind::collectable, 1, cube.textureIndex(),
                  "collectable " + family + " " + std::to_string(cube.familyMemberIndex)};

    GameObject& copy = MakeDisplayCopy(cube);
    defaultScale = copy.transform().localScale();
    // SetModel reads the copy's scale as `startScale`, so it has to run while the new copy still
    // has its full size.
    SetModel(copy.transform());
    if (TreasureChestMessages::instance) {
        TreasureChestMessages::instance->ShowDiscovered();
    }
}

void CollectableReward::OnHidden() {
    if (_displayCopy) {
        _displayCopy->transform().SetLocalScale(defaultScale);
        Destroy(_displayCopy);
    }
    // Both references are dropped together, because `model` points at the transform of the copy
    // just destroyed. The next GetReward sets them anew.
    _displayCopy.Reset();
    model.Reset();
}

GameObject& CollectableReward::MakeDisplayCopy(const Cube& cube) {
    // A copy left from a reward that never reached OnHidden is removed first, so this presenter
    // keeps no more than one.
    if (_displayCopy) {
        Destroy(_displayCopy);
    }
    GameObject& copy = GameObject::Create("CollectableDisplay", &transform());
    RectTransform::Of(copy).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      displaySize);
    Image& picture = copy.AddComponent<Image>();
    picture.type = ImageType::Simple;
    picture.preserveAspect = true;
    // The picture is for display, so it must not catch pointer input meant for what lies behind
    // it.
    picture.raycastTarget = false;
    const auto& sprites = CubesCollection::CubeSprites();
    const int texture = cube.textureIndex();
    // A texture index outside the sprite list leaves the image without a sprite, while the copy is
    // still made and returned.
    if (texture >= 0 && texture < static_cast<int>(sprites.size())) {
        picture.sprite = sprites[static_cast<size_t>(texture)];
    }
    copy.AddComponent<Rotater>();
    _displayCopy = &copy;
    return copy;
}
