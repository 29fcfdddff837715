/*
 * Answers time queries from the system clock, or from one optional override shared by the whole
 * process. Local time is derived from UtcNow, so an override changes both readings. Setting an
 * override replaces the earlier one whole.
 */
#include "platform/os/WallClock.h"

#include <optional>

#include "platform/engine/ClassState.h"
#include "platform/os/TimeZone.h"

namespace {

struct Override {
    UtcTime start;
    bool running = false;
    std::chrono::steady_clock::time_point realStart;
};

std::optional<Override>& CurrentOverride() {
    static std::optional<Override> current;
    return current;
}

const ClassStateReset kResetOverride{[] { CurrentOverride().reset(); }};

}  // namespace

UtcTime WallClock::UtcNow() {
    const auto& current = CurrentOverride();
    if (!current) {
        return std::chrono::time_point_cast<TickDuration>(std::chrono::system_clock::now());
    }
    if (!current->running) {
        return current->start;
    }
    // Elapsed time is added to start: a clock set to 12:00 reads 12:05 five real minutes later.
    const auto elapsed = std::chrono::steady_clock::now() - current->realStart;
    return current->start + std::chrono::duration_cast<TickDuration>(elapsed);
}

LocalTime WallClock::LocalNow() {
    return TimeZone::ToLocal(UtcNow());
}

void WallClock::SetOverride(UtcTime start) {
    CurrentOverride() = Override{start, true, std::chrono::steady_clock::now()};
}

void WallClock::SetFixed(UtcTime instant) {
    CurrentOverride() = Override{instant, false, {}};
}

// Shifting start serves both kinds of override: a running clock keeps its elapsed part, a fixed
// one just reads later.
void WallClock::Advance(TickDuration step) {
    if (auto& current = CurrentOverride()) {
        current->start += step;
    }
}

void WallClock::ClearOverride() {
    CurrentOverride().reset();
}

bool WallClock::IsOverridden() {
    return CurrentOverride().has_value();
}
