/*
 * Turns the frame's key presses, held keys and wheel movement into game actions, depending on the
 * screen state and the window on top. Update looks for the help and restart keys first. It then
 * passes control to PlayingKeys when a game is in progress with no window open, or lets the pause
 * keys resume when the pause window is on top. A press that opens help, asks for a restart, pauses
 * or resumes ends the handling for that frame, so later presses in the same frame are dropped.
 */
#include "ui/GameKeys.h"

#include "core/BlockRotation.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/ZoomSlider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "ui/HelpWindow.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/UIManager.h"
#include "ui/endgame/GamePausedUIWindow.h"
#include "ui/endgame/RestartGameButton.h"
#include "ui/menu/HintButton.h"

namespace {

using State = UIManager::State;

// `letter` must be lower case, as the capital is computed from it: 'h' is 104, and 104 - 97 + 65
// gives 72, 'H'. Accepting both keeps the shortcut working with Shift or Caps Lock.
bool Pressed(const KeyPress& press, char letter) {
    return press.key == Key::Other &&
           (press.character == static_cast<uint32_t>(letter) ||
            press.character == static_cast<uint32_t>(letter - 'a' + 'A'));
}

bool PausePressed(const KeyPress& press) {
    return press.key == Key::Space || Pressed(press, 'p');
}

/// The turn the held keys ask for this frame: yaw as a drag to the left or right would give,
/// pitch as a drag up or down.
void TurnBlock(GameBlock& block) {
    // Scaled by the frame time so the turning speed does not depend on the frame rate: a frame of
    // 0.02 s turns a fiftieth of the per-second angle.
    const float step = GameKeys::kTurnDegreesPerSecond * Time::deltaTime();
    float yaw = 0;
    float pitch = 0;
    // An arrow and its letter held together count once, while opposite directions cancel to 0 and
    // leave the block alone.
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) {
        yaw += step;
    }
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) {
        yaw -= step;
    }
    if (Input::GetKey(Key::Up) || Input::GetKey(Key::W)) {
        pitch += step;
    }
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) {
        pitch -= step;
    }
    if (yaw == 0 && pitch == 0) {
        return;
    }
    if (auto* rotation = block.gameObject().GetComponent<BlockRotation>()) {
        // Rotate itself refuses while turning is not allowed (fixed rotation, the zoom held).
        rotation->Rotate(yaw, pitch);
    }
}

void PlayingKeys() {
    for (const KeyPress& press : Input::keysDown()) {
        if (press.ctrl) {
            continue;
        }
        if (PausePressed(press)) {
            UIManager::SetState(State::gamePaused);
            // Leaves before the wheel and the held keys are read, so the block neither zooms nor
            // turns in the frame that pauses it.
            return;
        }
        if (Pressed(press, 'h')) {
            HintButton::Press();
        } else if (press.character == '+' || press.character == '=') {
            // '=' shares a key with '+' on US keyboards, so zooming in works there without Shift.
            ZoomSlider::Nudge(GameKeys::kKeyZoomStep);
        } else if (press.character == '-') {
            ZoomSlider::Nudge(-GameKeys::kKeyZoomStep);
        }
    }
    // Wheel up (away from the player) comes nearer.
    if (const float wheel = Input::scrollDelta().y; wheel != 0) {
        ZoomSlider::Nudge(wheel * GameKeys::kWheelZoomStep);
    }
    const auto& game = Game::current();
    if (game && game->gameBlock) {
        TurnBlock(*game->gameBlock);
    }
}

}  // namespace

void GameKeys::Update() {
    const State state = UIManager::GetState();
    const Ref<GameUI> top = KeyboardShortcuts::TopWindow();
    // The paused state alone is not enough, since another window may lie over the pause window;
    // the type of the top window settles it.
    const bool pauseOnTop = top && dynamic_cast<GamePausedUIWindow*>(top.Get()) != nullptr;
    for (const KeyPress& press : Input::keysDown()) {
        if (press.key == Key::F1) {
            HelpWindow::Open();
            return;
        }
        // Restarting needs a current game and either no window or the pause window on top, so
        // Ctrl+N does nothing while, say, a different window covers the pause window.
        if (press.ctrl && Pressed(press, 'n') && (!top || pauseOnTop) && Game::current() &&
            (state == State::gameInProgress || state == State::gamePaused)) {
            RestartGameButton::AskAndRestart();
            return;
        }
    }
    if (state == State::gameInProgress && !top) {
        PlayingKeys();
        return;
    }
    // On the pause window itself (no window over it), the pause keys resume.
    if (state == State::gamePaused && pauseOnTop) {
        for (const KeyPress& press : Input::keysDown()) {
            if (!press.ctrl && PausePressed(press)) {
                UIManager::SetState(State::gameInProgress);
                return;
            }
        }
    }
}
