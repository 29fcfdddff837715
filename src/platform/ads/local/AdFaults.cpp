/*
 * Turns the optional faults.json of a service directory into the settings of the local advert
 * network. Load reads the file and logs the warnings that Parse collects. Parse starts from the
 * defaults and overwrites one member at a time, so a bad member costs only itself: latencyMs 50.5
 * with fillRate 0.3 keeps the latency at 1000, warns, and still sets the fill rate.
 */
#include "platform/ads/local/AdFaults.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"

namespace ads {

namespace {

using Json = nlohmann::json;

// Both bounds are allowed, and `out` is left untouched on failure. The type test comes first
// because get<double> throws on a value such as a string.
bool ReadNumber(const Json& value, double lo, double hi, double& out) {
    if (!value.is_number() || value.get<double>() < lo || value.get<double>() > hi) {
        return false;
    }
    out = value.get<double>();
    return true;
}

}  // namespace

AdFaults AdFaults::Parse(std::string_view text, std::vector<std::string>& warnings) {
    AdFaults faults;
    // The arguments after the text mean no callback, no exceptions and comments allowed; broken
    // JSON therefore comes back as a discarded value, tested next.
    const Json json = Json::parse(text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        warnings.push_back("faults.json is not a JSON object; the adverts run normally");
        return faults;
    }
    auto section = json.find("ads");
    // A missing "ads" member is normal and gives no warning, unlike one of the wrong type.
    if (section == json.end()) {
        return faults;
    }
    if (!section->is_object()) {
        warnings.push_back("faults.json: \"ads\" is not an object");
        return faults;
    }
    for (const auto& [key, value] : section->items()) {
        double number = 0;
        if (key == "latencyMs") {
            // The integer test refuses 1500.0 as well as 50.5, and the upper bound keeps the cast
            // to int in range.
            if (value.is_number_integer() && ReadNumber(value, 0, 600000, number)) {
                faults.latencyMs = static_cast<int>(number);
            } else {
                warnings.push_back(
                    "faults.json: ads.latencyMs must be a whole number of milliseconds from 0 to "
                    "600000");
            }
        } else if (key == "fillRate") {
            if (ReadNumber(value, 0, 1, number)) {
                faults.fillRate = number;
            } else {
                warnings.push_back("faults.json: ads.fillRate must be a number from 0 to 1");
            }
        } else if (key == "show") {
            // A value that is not a string becomes empty text, which matches no mode and so ends
            // in the warning below.
            const std::string mode = value.is_string() ? value.get<std::string>() : "";
            if (mode == "none" || mode == "ok") {
                faults.show = ShowFault::None;
            } else if (mode == "fail") {
                faults.show = ShowFault::Fail;
            } else if (mode == "hang") {
                faults.show = ShowFault::Hang;
            } else {
                warnings.push_back("faults.json: ads.show must be \"none\", \"fail\" or \"hang\"");
            }
        } else if (key == "banner") {
            const std::string mode = value.is_string() ? value.get<std::string>() : "";
            if (mode == "none" || mode == "ok") {
                faults.banner = BannerFault::None;
            } else if (mode == "fail") {
                faults.banner = BannerFault::Fail;
            } else {
                warnings.push_back("faults.json: ads.banner must be \"none\" or \"fail\"");
            }
        } else if (key == "lengthSeconds") {
            if (ReadNumber(value, 0, 600, number)) {
                faults.lengthSeconds = number;
            } else {
                warnings.push_back("faults.json: ads.lengthSeconds must be from 0 to 600");
            }
        } else if (key == "closeAfterSeconds") {
            if (ReadNumber(value, 0, 600, number)) {
                faults.closeAfterSeconds = number;
            } else {
                warnings.push_back("faults.json: ads.closeAfterSeconds must be from 0 to 600");
            }
        } else {
            // Names are matched exactly, so a misspelt or differently capitalised member is
            // reported here instead of being silently ignored.
            warnings.push_back("faults.json: unknown member \"ads." + key + "\"");
        }
    }
    return faults;
}

AdFaults AdFaults::Load(const std::filesystem::path& serviceDir) {
    const auto file = serviceDir / "faults.json";
    std::ifstream in(file);
    // No file means the defaults without a warning, whereas an empty file goes on to Parse and is
    // reported as not being a JSON object.
    if (!in) {
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> warnings;
    AdFaults faults = Parse(text.str(), warnings);
    for (const std::string& warning : warnings) {
        Log::Warning(warning);
    }
    return faults;
}

}  // namespace ads
