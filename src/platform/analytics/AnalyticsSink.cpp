// Writes analytics events as JSON lines and keeps the file within its size bound.

#include "platform/analytics/AnalyticsSink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/FileRotation.h"
#include "platform/engine/Log.h"

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {}

std::string JsonLinesAnalyticsSink::FormatLine(const AnalyticsEvent& event,
                                               const std::string& utcTimeText) {
    // The ordered type keeps the parameters as the game listed them. A name given twice keeps its
    // first place and takes the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& param : event.params) {
        const auto& name = param.first;
        std::visit([&](const auto& v) { params[name] = v; }, param.second);
    }
    nlohmann::ordered_json line = {
        {"time", utcTimeText}, {"name", event.name}, {"params", std::move(params)}};
    // Names and texts come from the game but may hold any bytes: replace rather than throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::Record(const AnalyticsEvent& event, const std::string& utcTimeText) {
    const std::string line = FormatLine(event, utcTimeText) + "\n";
    std::error_code error;
    // A file that does not exist yet sets the error, which skips the rotation; opening it for
    // append creates it.
    const uintmax_t size = std::filesystem::file_size(_file, error);
    // A line that lands exactly on the limit still fits. With a limit of 1000, a file of 950 bytes
    // takes a 50-byte line but is moved aside for one of 51.
    if (!error && size + line.size() > _maxBytes) {
        FileRotation::MoveAside(_file);
    }
    std::ofstream out(_file, std::ios::binary | std::ios::app);
    out << line;
    // Flushed before the check, as a failed write may otherwise stay unnoticed in the stream's
    // buffer.
    out.flush();
    if (!out && !_warned) {
        _warned = true;
        Log::Warning("Analytics: cannot write " + _file.string() + "; events are dropped");
    }
}
