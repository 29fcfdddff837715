#include "minigame/ExplodeFX.h"

#include "audio/SoundManager.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameRoutines.h"
#include "minigame/SceneContentsHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/gfx/ParticleSystem.h"

namespace Brisko::MiniGame {

namespace {

// Switches a played burst's object off once its time is up. A routine of its own rather than
// a completion call, so a burst in steady play needs no new memory (its frame is pooled).
Routine HideAfter(Ref<GameObject> object, double seconds) {
    co_await WaitSeconds{seconds};
    if (object) {
        object->SetActive(false);
    }
}

}  // namespace

void ExplodeFX::InstantiateVFX() {
    if (!vfxTemplate || vfx) {
        return;
    }
    Transform* holder =
        SceneContentsHolder::Instance ? &SceneContentsHolder::Instance->transform() : nullptr;
    GameObject& instance = Instantiate(*vfxTemplate, holder);
    instance.transform().SetLocalScale(vfxScale);
    instance.SetActive(false);
    vfx = instance.GetComponentInChildren<ParticleSystem>(true);
    if (ParticleSystem* burst = vfx.Get()) {
        // Made with the pools at load, so its pieces' room is too.
        burst->ReserveForPlay();
    }
}

void ExplodeFX::Play() {
    if (ParticleSystem* burst = vfx.Get()) {
        MiniGame::ShowParticles(vfx, transform().position(), nullptr);
        MiniGameRoutines::Start(HideAfter(&burst->gameObject(), burst->duration));
    }
    if (sfx) {
        Sound::SoundManager::PlaySFX(sfx, volume, pitchVariationPercent, true);
    }
}

}  // namespace Brisko::MiniGame
