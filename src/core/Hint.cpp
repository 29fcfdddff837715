// Finding a pair the player can see and giving it away as a hint.

#include "core/Hint.h"

#include <vector>

#include "core/Cube.h"
#include "core/CubeSight.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

namespace Hint {

namespace {

const char* lastMessage = "";
const ClassStateReset kResetMessage{[] { lastMessage = ""; }};

/// Of the four inner points of a face, how many must be in sight for the player to see the
/// face: a cube behind the outer layer can show its face centre through the narrow slit
/// between two cubes (a frame there would be all but invisible), but then at most two.
constexpr int kInnerPointsInSight = 3;

/// True when a face of `cube` that nothing hides, or hardly anything, has its centre inside
/// the window.
bool SeenOnScreen(const Cube& cube, const Camera& camera,
                  const std::vector<CubeSight::Occluder>& occluders) {
    const Vector3 eye = camera.transform().position();
    const Vector2 window = camera.pixelSize();
    for (const CubeSight::SeenFace& face : CubeSight::SeenFaces(cube, eye, occluders)) {
        Vector3 screen = camera.WorldToScreenPoint(face.centre);
        if (screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < window.x &&
            screen.y < window.y &&
            CubeSight::SeenInnerPoints(cube, face, eye, occluders) >= kInnerPointsInSight) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Pair> FindVisiblePair(const GameBlock& block, const Camera& camera) {
    auto game = block.game.lock();
    const std::vector<CubeSight::Occluder> occluders = CubeSight::OccludersOf(block);
    std::vector<Cube*> seen;
    for (const Ref<Cube>& ref : block.cubes) {
        Cube* cube = ref.Get();
        if (cube == nullptr || !cube->gameObject().activeInHierarchy() ||
            (game && !game->CanBeHinted(*cube))) {
            continue;
        }
        // Only cubes of a design already seen once need the (costly) sight test to pair up,
        // but the first of each design needs it too: test each cube once, in block order.
        if (!SeenOnScreen(*cube, camera, occluders)) {
            continue;
        }
        for (Cube* other : seen) {
            if (other->Matches(*cube)) {
                return Pair{Ref<Cube>(other), Ref<Cube>(cube)};
            }
        }
        seen.push_back(cube);
    }
    return std::nullopt;
}

Outcome Request() {
    const auto& game = Game::current();
    GameBlock* block = game ? game->gameBlock.Get() : nullptr;
    Camera* camera = Camera::main();
    const bool asking = MessageDialogWindow::Instance && MessageDialogWindow::Instance->isShown();
    if (block == nullptr || camera == nullptr || asking || block->IsDealing() ||
        UIManager::GetState() != UIManager::State::gameInProgress) {
        return Outcome::unavailable;
    }
    std::optional<Pair> pair = FindVisiblePair(*block, *camera);
    if (!pair) {
        const bool canTurn = game->gameType && !game->gameType->isFixed;
        lastMessage = canTurn ? kNoPairTurnText : kNoPairFixedText;
        return Outcome::noPairInSight;
    }
    lastMessage = "";
    block->ShowHint(*pair->first, *pair->second, kShowSeconds);
    game->TakeHint();
    return Outcome::shown;
}

const char* LastMessage() {
    return lastMessage;
}

}  // namespace Hint
