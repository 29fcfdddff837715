#pragma once
// The game's analytics service: custom events with a name and named values.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/analytics/AnalyticsSink.h"
#include "platform/os/TimeTypes.h"

/// Class-wide service the game sends its events to. Without an installed sink (tests, a build
/// without analytics) the events are dropped.
class Analytics {
public:
    using Param = std::pair<std::string, AnalyticsValue>;

    /// Sends event `name` with `params`, stamped with the wall clock's UTC time.
    static void CustomEvent(std::string_view name, std::initializer_list<Param> params);
    /// Makes `sink` receive every event from now on; null drops them.
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);
    /// The installed sink (null when none).
    static std::shared_ptr<AnalyticsSink> Sink();
    /// The UTC time text events are stamped with: "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string TimeText(UtcTime time);
};
