#include "minigame/ExplodeFX.h"

#include "audio/SoundManager.h"
#include "minigame/MiniGame.h"
#include "minigame/SceneContentsHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gfx/ParticleSystem.h"

namespace Brisko::MiniGame {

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
}

void ExplodeFX::Play() {
    if (ParticleSystem* burst = vfx.Get()) {
        Ref<GameObject> object = &burst->gameObject();
        MiniGame::ShowParticles(vfx, transform().position(), [object] {
            if (object) {
                object->SetActive(false);
            }
        });
    }
    if (sfx) {
        Sound::SoundManager::PlaySFX(sfx, volume, pitchVariationPercent, true);
    }
}

}  // namespace Brisko::MiniGame
