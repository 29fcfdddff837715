/*
 * Each late update works out whether the block should be out of sight and, only when that changes,
 * sets the main camera's culling mask to 0 or puts the saved mask back. Disabling the component
 * also restores the mask, so a camera is not left blank.
 */
#include "ui/BlockCurtain.h"

#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/TimedGame.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "ui/UIManager.h"

bool BlockCurtain::ShouldHide() {
    const auto& game = Game::current();
    if (!game || !game->gameBlock || !game->gameType ||
        game->gameType->timerType() == GameType::TimerType::None) {
        return false;
    }
    const UIManager::State state = UIManager::GetState();
    const bool playing = state == UIManager::State::gameInProgress ||
                         state == UIManager::State::gamePaused ||
                         state == UIManager::State::instructions;
    return playing && (TimedGame::IsClockHeld() || !Input::hasFocus() || Input::isMinimized());
}

void BlockCurtain::LateUpdate() {
    Hide(ShouldHide());
}

void BlockCurtain::OnDisable() {
    Hide(false);
}

void BlockCurtain::Hide(bool hide) {
    // Without this check a second hide would save the mask 0 as the one to restore.
    if (hide == _hiding) {
        return;
    }
    if (hide) {
        Camera* camera = Camera::main();
        if (camera == nullptr) {
            // _hiding stays false here, so the next late update tries again.
            return;
        }
        _camera = camera;
        _savedMask = camera->cullingMask;
        camera->cullingMask = 0;
    } else if (_camera) {
        _camera->cullingMask = _savedMask;
        _camera.Reset();
    }
    _hiding = hide;
}
