/*
 * Fills the instructions window from the current game's type and sizes it to its text.
 * DoShowActions writes the texts and calls FitInstructions, which first goes back to the authored
 * text height and full font size, then shrinks the font and lastly the box and panel. Close leads
 * back to the running game, if there is one.
 */
#include "ui/menu/InstructionsWindow.h"

#include <algorithm>

#include "config/RemoteConfigManager.h"
#include "core/Game.h"
#include "core/GameType.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { InstructionsWindow::Instance.Reset(); }};

}  // namespace

void InstructionsWindow::DoShowActions(std::function<void()> callback) {
    if (callback) {
        callback();
    }
    const std::shared_ptr<Game>& game = Game::current();
    const GameType* type = game ? game->gameType.get() : nullptr;
    _builder = "Game: ";
    if (type != nullptr) {
        _builder += StringExtensions::SplitCamelCase(type->assetName);
    }
    if (gameNameText) {
        gameNameText->text = _builder;
    }
    if (instructionsText) {
        instructionsText->text = RemoteConfigManager::settings().GetInstructions(type);
        FitInstructions();
    }
}

void InstructionsWindow::FitInstructions() {
    // Texts come from the tunable settings and differ in length: the longest must still fit,
    // and a short one gets a window no taller than it needs.
    Text& text = *instructionsText;
    RectTransform& box = RectTransform::Of(text.gameObject());
    RectTransform* frame = panel.Get();
    // The authored sizes must be read before the first resize below, since later openings find the
    // box already shrunk.
    if (!_authoredKnown) {
        _authoredKnown = true;
        _authoredTextHeight = box.sizeDelta().y;
        _authoredPanelSize = frame != nullptr ? frame->sizeDelta() : Vector2{};
    }
    box.SetSizeDelta({box.sizeDelta().x, _authoredTextHeight});
    text.fontSize = instructionsFontSize;
    float height = box.rect().height;
    // Steps down one unit at a time and stops at the minimum size even if the text is still too
    // tall.
    while (text.fontSize > instructionsMinFontSize && text.PreferredSize().y > height) {
        text.fontSize -= 1;
    }
    if (frame == nullptr) {
        return;
    }
    // A little room under the last line, never more than the authored box.
    const float needed = std::min(_authoredTextHeight, text.PreferredSize().y + text.fontSize);
    box.SetSizeDelta({box.sizeDelta().x, needed});
    // The panel loses exactly the height the box lost: with a box authored at 400, a panel at 600
    // and a text needing 280, both shrink by 120 and the panel becomes 480.
    frame->SetSizeDelta(
        {_authoredPanelSize.x, _authoredPanelSize.y - (_authoredTextHeight - needed)});
}

void InstructionsWindow::Close() {
    if (Game::current()) {
        UIManager::SetState(UIManager::State::gameInProgress);
    }
    UIManager::HideUI(this);
}

void InstructionsWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::instructions, this);
}
