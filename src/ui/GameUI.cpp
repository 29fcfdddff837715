/*
 * Shows and hides a screen together with its attached objects. Awake collects the group and canvas
 * that the other methods rely on, registers the screen and hides it. ShowThisUI then restores
 * interaction, activates, sorts and ends in the OnShown hook.
 */
#include "ui/GameUI.h"

#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

void GameUI::DoShowActions(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}

void GameUI::ShowThisUI(int sortOrder) {
    if (canvasGroup) {
        // A window on top may have cleared this switch, so each showing sets it again.
        canvasGroup->interactable = true;
    }
    gameObject().SetActive(true);
    if (canvas) {
        canvas->sortingOrder = sortOrder;
    }
    if (autoShowAttachedObjects) {
        for (const Ref<GameObject>& object : attachedObjects) {
            if (object) {
                object->SetActive(true);
            }
        }
    }
    OnShown();
}

void GameUI::HideThisUI() {
    gameObject().SetActive(false);
    // The autoShowAttachedObjects switch is not consulted here: objects that something else turned
    // on still go away with the screen.
    for (const Ref<GameObject>& object : attachedObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
}

int GameUI::sortingOrder() const {
    return canvas ? canvas->sortingOrder : 0;
}

bool GameUI::isShown() const {
    return gameObject().activeInHierarchy();
}

// Without a group, as before Awake, the answer is false.
bool GameUI::isInteractable() const {
    return canvasGroup && canvasGroup->interactable;
}

void GameUI::Awake() {
    // A screen authored with its own group keeps it; otherwise it gets one, since the manager
    // switches a screen's interaction through it.
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    canvasGroup = group != nullptr ? group : &gameObject().AddComponent<CanvasGroup>();
    canvas = gameObject().GetComponent<Canvas>();
    UIManager::RegisterUI(this);
    HideThisUI();
}
