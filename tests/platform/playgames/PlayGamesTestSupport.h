#pragma once
// The local play-games service on a temporary service directory, and frames to run it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/playgames/PlayGames.h"
#include "platform/playgames/local/LocalPlayGames.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace playgames_test {

inline constexpr const char* kPointsBoard = "board_points";
inline constexpr const char* kTimeBoard = "board_time";

/// A small project: one points board, one time board, a plain and a hidden achievement.
inline playgames::PlayGamesProject SmallProject() {
    playgames::PlayGamesProject project;
    project.leaderboards = {{kPointsBoard, "Points", false}, {kTimeBoard, "Time", true}};
    project.achievements = {{"ach_plain", "Plain", "Do a thing.", false, 0, false},
                            {"ach_steps", "Steps", "Do it 10 times.", true, 10, true}};
    return project;
}

/// One device: a client on the shared service folder with its own session file.
inline std::shared_ptr<playgames::LocalPlayGames> MakeDevice(
    const std::filesystem::path& serviceDir, const std::filesystem::path& sessionFile,
    const std::string& player, playgames::PlayGamesProject project = SmallProject(),
    playgames::PlayGamesFaults faults = {}) {
    playgames::LocalPlayGames::Options options;
    options.serviceDir = serviceDir;
    options.sessionFile = sessionFile;
    options.playerName = player;
    options.project = std::move(project);
    options.faults = faults;
    return std::make_shared<playgames::LocalPlayGames>(std::move(options));
}

/// Runs one headless frame after the worker has caught up, so each answer arrives on a frame
/// fixed by its latency alone.
inline void Frame(playgames::LocalPlayGames& device) {
    device.WaitIdle();
    Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    // A device that is not the run's installed client gets its answers here.
    if (playgames::PlayGames::Client() != &device) {
        device.DeliverAnswers();
    }
}

/// Runs frames until every answer of `device` has been delivered (at most `limit` frames);
/// returns the frames run.
inline int Settle(playgames::LocalPlayGames& device, int limit = 600) {
    int frames = 0;
    while (frames < limit && device.pendingAnswers() > 0) {
        Frame(device);
        ++frames;
    }
    return frames;
}

}  // namespace playgames_test
