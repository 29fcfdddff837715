/*
 * Turns the stored record of one game mode into the caption and value texts of the window. Show
 * and TurnMode set the position in the mode list and end in Refresh, which reads that position and
 * both toggles, loads the matching record, has Lines format it and writes the pairs into the text
 * lists by index. Awake publishes the window as the shared Instance, and OnDestroy withdraws it.
 */
#include "ui/menu/StatisticsWindow.h"

#include <cstdio>

#include "core/GameStatistics.h"
#include "core/GameType.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/ClassState.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"

namespace {

// Clears the static Instance whenever class-wide state is reset, so it does not go on naming a
// window from before the reset.
const ClassStateReset kResetInstance{[] { StatisticsWindow::Instance.Reset(); }};

constexpr const char* kNone = "-";

// A missing value gives the dash, which keeps it apart from a real zero: that prints as "0", or as
// "0:00.000" when timed.
std::string ValueText(const std::optional<int64_t>& value, bool timed) {
    if (!value) {
        return kNone;
    }
    return timed ? StatisticsWindow::TimeText(*value) : std::to_string(*value);
}

}  // namespace

std::vector<std::string> StatisticsWindow::Captions(bool timed) {
    return {"Games played",
            "Won",
            "Lost",
            "Abandoned",
            timed ? "Best time" : "Best score",
            timed ? "Average time" : "Average score",
            "Current streak",
            "Best streak",
            "Hints used"};
}

std::vector<std::pair<std::string, std::string>> StatisticsWindow::Lines(
    const StatisticsRecord& record, bool timed) {
    const std::vector<std::string> captions = Captions(timed);
    // Values pair with captions by position, nine of each. The loop below runs to the caption
    // count, so a line added to Captions needs its value here at the same place.
    const std::string values[] = {std::to_string(record.played), std::to_string(record.won),
                                  std::to_string(record.lost),   std::to_string(record.abandoned),
                                  ValueText(record.best, timed), ValueText(record.Average(), timed),
                                  std::to_string(record.streak), std::to_string(record.bestStreak),
                                  std::to_string(record.hints)};
    std::vector<std::pair<std::string, std::string>> lines;
    for (size_t i = 0; i < captions.size(); ++i) {
        lines.emplace_back(captions[i], values[i]);
    }
    return lines;
}

// Minutes do not carry into hours: 3725004 ms is 62 whole minutes, 3725 % 60 = 5 seconds and 4 ms
// left, so "62:05.004". A negative time reads as "0:00.000".
std::string StatisticsWindow::TimeText(int64_t milliseconds) {
    if (milliseconds < 0) {
        milliseconds = 0;
    }
    const int64_t minutes = milliseconds / 60000;
    const int64_t seconds = milliseconds / 1000 % 60;
    const int64_t rest = milliseconds % 1000;
    char text[48];
    // The casts match %lld, since int64_t is not long long on every platform.
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds), static_cast<long long>(rest));
    return text;
}

void StatisticsWindow::Show() {
    _mode = 0;
    if (sphereToggle) {
        sphereToggle->SetIsOnWithoutNotify(false);
    }
    if (fixedToggle) {
        fixedToggle->SetIsOnWithoutNotify(false);
    }
    Refresh();
    // On a window already open, Show only goes back to the first mode and refreshes; it is not
    // handed to UIManager again.
    if (!isShown()) {
        UIManager::ShowUI(Ref<GameUI>(this));
    }
}

void StatisticsWindow::TurnMode(int delta) {
    if (modes.empty()) {
        return;
    }
    const auto count = static_cast<int>(modes.size());
    // Signed arithmetic lets a step back go below zero, and adding count before the second
    // remainder brings it into range. With 5 modes, -1 from mode 0 gives -1 % 5 = -1, then 4, the
    // last mode.
    _mode = static_cast<size_t>(((static_cast<int>(_mode) + delta) % count + count) % count);
    Refresh();
}

// Null when the list is empty or has become shorter than the remembered position; Refresh then
// leaves the texts as they are.
std::shared_ptr<GameType> StatisticsWindow::shownMode() const {
    return _mode < modes.size() ? modes[_mode] : nullptr;
}

void StatisticsWindow::Refresh() {
    std::shared_ptr<GameType> mode = shownMode();
    if (!mode) {
        return;
    }
    // A mode without a sphere shows its cube: the sphere toggle stays off and cannot be used.
    if (sphereToggle) {
        if (!mode->allowSphereShape) {
            sphereToggle->SetIsOnWithoutNotify(false);
        }
        sphereToggle->interactable = mode->allowSphereShape;
    }
    // Read only after the step above may have switched the sphere off, so a mode without one loads
    // its cube record. A missing toggle counts as off.
    const bool sphere = sphereToggle && sphereToggle->isOn();
    const bool fixed = fixedToggle && fixedToggle->isOn();
    if (modeText) {
        modeText->text = StringExtensions::SplitCamelCase(mode->assetName);
    }
    const bool timed = mode->timerType() != GameType::TimerType::None;
    const auto lines = Lines(GameStatistics::Load(*mode, sphere, fixed), timed);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The text lists may be shorter than the lines or hold empty references; such lines are
        // left out.
        if (i < captionTexts.size() && captionTexts[i]) {
            captionTexts[i]->text = lines[i].first;
        }
        if (i < valueTexts.size() && valueTexts[i]) {
            valueTexts[i]->text = lines[i].second;
        }
    }
}

void StatisticsWindow::Close() {
    UIManager::HideUI(Ref<GameUI>(this));
}

void StatisticsWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}

void StatisticsWindow::OnDestroy() {
    // Only the window that Instance still names clears it, so a newer window that has taken its
    // place stays registered.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
