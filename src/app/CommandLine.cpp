/*
 * Turns the argument list into CommandLineOptions by way of two tables, one of setters for options
 * that take a value and one of pointers to the bools that flags switch on. ParseCommandLine looks
 * each name up among the flags first and then among the setters. It stops at the first bad
 * argument, leaving the options partly filled, so a caller has to test ok() before using them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/os/Iso8601.h"
#include "platform/playgames/local/LocalPlayGames.h"
#include "platform/remoteconfig/local/ConfigDownload.h"

namespace {

// The whole text has to be the number: "12x", " 12" and "+12" fail, as does a value too large for
// T. A minus sign is refused when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // "1280x720" splits at index 4 into "1280" and "720". A second x stays in the height's text
    // and makes it fail. The width may already be written when the height is refused.
    size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= 160 && height >= 120 && width <= 16384 && height <= 16384;
}

}  // namespace

std::string CommandLineUsage() {
    // Nothing ties this text to the tables in ParseCommandLine, so a new option needs a line here
    // as well as its entry there.
    return "usage: lustrane [--headless] [--frames N] [--profile DIR] [--service-dir DIR]\n"
           "                [--player NAME] [--config-url URL] [--seed N] [--now ISO-8601]\n"
           "                [--window WxH] [--fullscreen]\n"
           "                [--script FILE|-] [--screenshot PATH] [--log-level L]\n"
           "                [--showcase | --gallery] [--help] [--version]\n"
           "\n"
           "  --headless        run without a window or sound (a fixed 1/60 s per frame)\n"
           "  --frames N        stop after N frames\n"
           "  --profile DIR     keep settings and saves in DIR instead of the default profile\n"
           "  --service-dir DIR where the emulated online services keep their data\n"
           "  --config-url URL  fetch the remote settings from URL (https://, file://, or\n"
           "                    http:// on this machine)\n"
           "  --player NAME     the play-games account a sign-in uses (default: login name)\n"
           "  --seed N          seed the random generator (a seeded run repeats exactly)\n"
           "  --now TIME        start the wall clock at TIME, e.g. 2026-12-24T08:00:00Z\n"
           "  --window WxH      window size in pixels (default 1280x720)\n"
           "  --fullscreen      start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --script FILE     run driver commands from FILE ('-' reads standard input)\n"
           "  --screenshot PATH save a screenshot to PATH after the first second and quit\n"
           "  --log-level L     debug, info, warning, error or off (default info)\n"
           "  --showcase        developer screen: renderer and interface toolkit\n"
           "  --gallery         developer screen: the game's art and sounds\n";
}

// An option given twice keeps its last value, because each setter overwrites what an earlier one
// stored.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    // The setters and the flag pointers refer to this local result, so neither table may outlive
    // the call.
    CommandLineOptions& o = result.options;

    using Setter = std::function<std::string(const std::string&)>;
    // Options that take a value; each setter returns why the value is wrong, or "".
    const std::map<std::string, Setter> valued = {
        {"--frames",
         [&](const std::string& v) {
             return ParseNumber(v, o.frames) && o.frames >= 0 ? ""
                                                              : "expected a whole number of frames";
         }},
        {"--profile",
         [&](const std::string& v) {
             // The value is stored before it is judged; a refused one stays in the options beside
             // the error.
             o.profileDir = v;
             return v.empty() ? "expected a folder" : "";
         }},
        {"--service-dir",
         [&](const std::string& v) {
             o.serviceDir = v;
             return v.empty() ? "expected a folder" : "";
         }},
        {"--config-url",
         [&](const std::string& v) -> std::string {
             // The return type is spelled out above because one return gives a std::string and the
             // other a literal, which deduction would not accept.
             std::string refusal = RefusalOf(v);
             if (!refusal.empty()) {
                 return "cannot fetch the settings from there: " + refusal;
             }
             o.configUrl = v;
             return "";
         }},
        {"--player",
         [&](const std::string& v) {
             o.player = v;
             return playgames::LocalPlayGames::CheckPlayerName(v);
         }},
        {"--seed",
         [&](const std::string& v) {
             // Parsed into a local first, so that the optional seed stays unset unless the number
             // is good.
             uint64_t seed = 0;
             if (!ParseNumber(v, seed)) {
                 return "expected a whole number from 0 to 18446744073709551615";
             }
             o.seed = seed;
             return "";
         }},
        {"--now",
         [&](const std::string& v) -> std::string {
             std::string error;
             // Parsing serves only as a check here; the text itself is what the options keep.
             if (!Iso8601::Parse(v, error)) {
                 return error;
             }
             o.now = v;
             return "";
         }},
        {"--window",
         [&](const std::string& v) {
             // Tells a size that was asked for from the default, even when both are 1280x720.
             o.windowSizeGiven = true;
             return ParseWindowSize(v, o.windowWidth, o.windowHeight)
                        ? ""
                        : "expected a size like 1280x720 (160x120 at least)";
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return v.empty() ? "expected a file name or -" : "";
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return v.empty() ? "expected a file name" : "";
         }},
        {"--log-level",
         [&](const std::string& v) {
             return ParseLogLevel(v, o.logLevel)
                        ? ""
                        : "expected one of debug, info, warning, error, off";
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--fullscreen", &o.fullscreen},
        {"--showcase", &o.showcase}, {"--gallery", &o.gallery},
        {"--help", &o.help},         {"--version", &o.version},
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--seed=7" gives "--seed" and "7" while a URL
        // keeps any later ones. "--seed=" gives an empty value, which the setter judges, and not a
        // missing one.
        if (size_t eq = name.find('='); eq != std::string::npos && name.starts_with("--")) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "-h") {
            name = "--help";
        }
        if (auto flag = flags.find(name); flag != flags.end()) {
            if (inlineValue) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            *flag->second = true;
            continue;
        }
        auto option = valued.find(name);
        if (option == valued.end()) {
            result.error = "unknown option " + arguments[i] + " (try --help)";
            return result;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, which lets "--script -" work; it
            // also means that "--profile --headless" names a folder "--headless".
            value = arguments[++i];
        } else {
            result.error = "option " + name + " needs a value";
            return result;
        }
        if (std::string reason = option->second(value); !reason.empty()) {
            result.error = "bad value '" + value + "' for " + name + ": " + reason;
            return result;
        }
    }
    // Tested after the loop, so the order of the two flags does not matter.
    if (o.showcase && o.gallery) {
        result.error = "--showcase and --gallery cannot be used together";
    }
    return result;
}
