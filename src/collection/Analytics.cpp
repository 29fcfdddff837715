// Forwards the game's custom events to the installed analytics sink.

#include "collection/Analytics.h"

#include <chrono>
#include <cstdio>

#include "platform/engine/ClassState.h"
#include "platform/os/WallClock.h"

namespace {
// Holds the sink in a function-local static, which is built on first use and so does not depend on
// the order in which source files are initialised. The reset beside it is registered on that same
// first call and drops the sink.
std::shared_ptr<AnalyticsSink>& InstalledSink() {
    static std::shared_ptr<AnalyticsSink> sink;
    static ClassStateReset reset{[] { sink.reset(); }};
    return sink;
}
}  // namespace

void Analytics::CustomEvent(std::string_view name, std::initializer_list<Param> params) {
    const auto& sink = InstalledSink();
    if (!sink) {
        return;
    }
    // The parameters are copied into the event, since an initializer list does not outlive the
    // call.
    AnalyticsEvent event{std::string(name), {params.begin(), params.end()}};
    sink->Record(event, TimeText(WallClock::UtcNow()));
}

void Analytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    InstalledSink() = std::move(sink);
}

std::shared_ptr<AnalyticsSink> Analytics::Sink() {
    return InstalledSink();
}

std::string Analytics::TimeText(UtcTime time) {
    using namespace std::chrono;
    // Rounds down rather than towards zero, so the time of day is never negative: 1.5 seconds
    // before 1970 falls on 1969-12-31 at 23:59:58.500.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{floor<milliseconds>(time - day)};
    char text[40];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}
