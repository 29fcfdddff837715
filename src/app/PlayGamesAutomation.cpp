#include "app/PlayGamesAutomation.h"

#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "platform/engine/Event.h"
#include "services/GPGManager.h"

namespace PlayGamesAutomation {

namespace {

using Brisko::GPG::GPGManager;

/// Done at the next announcement of the signed-in state.
class Announcement final : public Operation {
public:
    Announcement() {
        _subscription = EventSubscription<bool>(GPGManager::OnGPGAuthenticated, [this](bool in) {
            if (!_done) {
                _done = true;
                lines = {{"signed-in", in ? "true" : "false"}};
            }
        });
    }
    bool Done() const override { return _done; }

private:
    bool _done = false;
    EventSubscription<bool> _subscription;
};

/// Done when the cloud slot's read has answered.
class CloudRead final : public Operation {
public:
    bool Done() const override { return done; }
    bool done = false;
};

}  // namespace

std::shared_ptr<Operation> PrintCloud() {
    auto operation = std::make_shared<CloudRead>();
    std::weak_ptr<CloudRead> weak = operation;
    GPG_AutoCloudSaveSystem::LoadFromCloud(
        [weak](bool success, const std::string& message, const CloudSaveData* record) {
            auto read = weak.lock();
            if (!read) {
                return;
            }
            read->done = true;
            read->lines = {{"cloud", record != nullptr ? record->ToJsonText() : std::string()}};
            if (record == nullptr) {
                read->lines.emplace_back("cloud.message", message);
            }
            if (!success && message != GPG_AutoCloudSaveSystem::kNotAuthenticated) {
                read->error = message;
            }
        });
    return operation;
}

std::shared_ptr<Operation> SignIn() {
    auto operation = std::make_shared<Announcement>();
    GPGManager::Authenticate();
    return operation;
}

std::shared_ptr<Operation> SignOut() {
    auto operation = std::make_shared<Announcement>();
    GPGManager::SignOut();
    return operation;
}

std::optional<Lines> PrintValues(const std::vector<std::string>& words) {
    if (words.size() == 1 && words[0] == "signed-in") {
        return Lines{{"signed-in", GPGManager::IsAuthenticated() ? "true" : "false"}};
    }
    if (words.size() == 1 && words[0] == "player") {
        return Lines{{"player.id", GPGManager::PlayerId()},
                     {"player.name", GPGManager::PlayerName()}};
    }
    return std::nullopt;
}

}  // namespace PlayGamesAutomation
