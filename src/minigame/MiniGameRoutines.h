#pragma once
// The mini-game's own routine host: what the mini-game starts ends with its scene, and only
// that (the puzzle's routines on the shared host keep running).

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Brisko::MiniGame {

/// One in the mini-game scene.
class MiniGameRoutines final : public Component {
public:
    static inline Ref<MiniGameRoutines> Instance;

    /// Starts `routine` on the mini-game's host; with no mini-game scene it is dropped (and an
    /// empty handle returned), so nothing of the mini-game outlives it.
    static RoutineHandle Start(Routine routine);
    static void Stop(RoutineHandle handle);
    /// Stops every routine of the mini-game.
    static void StopAll();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace Brisko::MiniGame
