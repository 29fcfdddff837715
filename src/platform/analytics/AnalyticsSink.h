#pragma once
// Where analytics events end up: one JSON line per event in a size-bounded file of the profile.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// One named value sent with an event.
using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;

/// A custom event: its name and its named values in the order given.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> params;
};

/// Receives every analytics event the game sends.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// Stores or transmits one event stamped with `utcTimeText` (ISO-8601, UTC).
    virtual void Record(const AnalyticsEvent& event, const std::string& utcTimeText) = 0;
};

/// Appends `{"time":…,"name":…,"params":{…}}` lines to a file. When the file would grow past
/// `maxBytes` it is moved to "<file>.1" (replacing an older one) and a new file is started, so
/// the events never take more than about twice `maxBytes` of the profile.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr uintmax_t kDefaultMaxBytes = 1024 * 1024;

    /// Writes to `file`, bounded as above.
    explicit JsonLinesAnalyticsSink(std::filesystem::path file,
                                    uintmax_t maxBytes = kDefaultMaxBytes);
    /// Appends one line; a file that cannot be written drops the event with one logged warning.
    void Record(const AnalyticsEvent& event, const std::string& utcTimeText) override;
    /// The file the events go to.
    const std::filesystem::path& file() const { return _file; }
    /// The JSON line (without the line break) written for `event`.
    static std::string FormatLine(const AnalyticsEvent& event, const std::string& utcTimeText);

private:
    std::filesystem::path _file;
    uintmax_t _maxBytes;
    bool _warned = false;
};
