#include "platform/playgames/PlayGames.h"

#include "platform/engine/ClassState.h"
#include "platform/engine/Engine.h"

namespace playgames {

namespace {

struct Installed {
    std::shared_ptr<PlayGamesClient> client;
    FrameHookHandle hook;
};

Installed& State() {
    static Installed state;
    return state;
}

// The engine drops its frame hooks on a reset before class-wide state goes, so the handle is
// simply forgotten here.
const ClassStateReset kReset{[] { State() = Installed{}; }};

}  // namespace

void PlayGames::Install(std::shared_ptr<PlayGamesClient> client) {
    Installed& s = State();
    Engine::RemoveFrameHook(s.hook);
    s.client = std::move(client);
    if (s.client) {
        s.hook = Engine::AddFrameHook(FramePhase::DelayedCalls, [] {
            // Hold the client through the call-backs: one of them may install another.
            if (std::shared_ptr<PlayGamesClient> current = State().client) {
                current->DeliverAnswers();
            }
        });
    }
}

PlayGamesClient* PlayGames::Client() {
    return State().client.get();
}

std::shared_ptr<PlayGamesClient> PlayGames::Shared() {
    return State().client;
}

const char* StatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success:
            return "Success";
        case SavedGameStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameStatus::InternalError:
            return "InternalError";
        case SavedGameStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameStatus::BadInputError:
            return "BadInputError";
    }
    return "InternalError";
}

}  // namespace playgames
