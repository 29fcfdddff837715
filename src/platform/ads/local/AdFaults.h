#pragma once
// Timings and faults of the local advert network, set by tests or by faults.json.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

/// How a shown advert misbehaves.
enum class ShowFault {
    None,
    Fail,  // the network refuses to show it
    Hang,  // the advert never reports its end
};

/// How the banner misbehaves.
enum class BannerFault {
    None,
    Fail,  // every banner load fails
};

/// Everything that can be set. The default is a network that fills every request after a second.
struct AdFaults {
    /// Time from a load (or the start-up) to its answer.
    int latencyMs = 1000;
    /// The share of load requests that get an advert, 0..1.
    double fillRate = 1.0;
    ShowFault show = ShowFault::None;
    BannerFault banner = BannerFault::None;
    /// Seconds an advert runs before it counts as watched to the end.
    double lengthSeconds = 15;
    /// Seconds before the close control appears.
    double closeAfterSeconds = 5;

    /// The "ads" member of a faults.json text. Bad values are described in `warnings` and keep
    /// their defaults; a text that is not a JSON object gives the defaults with one warning.
    static AdFaults Parse(std::string_view text, std::vector<std::string>& warnings);
    /// `faults.json` of a service directory; no file (or no "ads" member) means the defaults.
    /// Warnings are logged.
    static AdFaults Load(const std::filesystem::path& serviceDir);
};

}  // namespace ads
