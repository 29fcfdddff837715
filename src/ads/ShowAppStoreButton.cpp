#include "ads/ShowAppStoreButton.h"

#include "platform/engine/GameObject.h"

void ShowAppStoreButton::Awake() {
    if (neverShow) {
        gameObject().SetActive(false);
    }
}
