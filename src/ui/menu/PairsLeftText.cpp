/*
 * Polls the pair count each frame and rewrites the text only on a change; without a game it counts
 * 0.
 */
#include "ui/menu/PairsLeftText.h"

#include <string>

#include "core/Game.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"

std::string PairsLeftText::Format(int pairs) {
    return "Pairs left: " + std::to_string(pairs);
}

void PairsLeftText::Update() {
    const auto& game = Game::current();
    const int pairs = game ? game->PairsLeft() : 0;
    if (pairs == _shown) {
        return;
    }
    if (auto* text = gameObject().GetComponent<Text>()) {
        text->text = Format(pairs);
        // Remembered only once written, so a missing text is tried again next frame.
        _shown = pairs;
    }
}
