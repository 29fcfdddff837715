/*
 * Adds up game results and turns the sums into JSON text and back. Add updates the counts after a
 * game, and Average derives its result from `total` and `scored` on demand. FromText rejects text
 * whose types or version are wrong, repairs counts that contradict each other, and sets members it
 * does not know aside in `unknownMembers`. ToText starts from those members and writes the known
 * ones over them, so a load and save keeps both.
 */
#include "core/StatisticsRecord.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

/// The members this version writes; anything else in a stored record is kept as it is.
constexpr const char* kKnown[] = {"version",   "played",     "won",   "lost",
                                  "abandoned", "scored",     "total", "best",
                                  "streak",    "bestStreak", "hints"};

// Keep the list in step with ToText and FromText: a name listed but not written there would be
// lost on the next save.
bool IsKnown(const std::string& name) {
    return std::any_of(std::begin(kKnown), std::end(kKnown),
                       [&](const char* known) { return name == known; });
}

/// Adds without wrapping: a sum that would pass the largest value stays there.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    // Compares before adding, because signed overflow is undefined. With `a` one below the maximum
    // and `b` 3, the test holds and the maximum is returned.
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) {
        return std::numeric_limits<int64_t>::max();
    }
    return a + b;
}

/// Reads a count member: absent is 0, a wrong type makes the record unreadable, a negative
/// value reads as 0 with a warning.
bool ReadCount(const Json& object, const char* name, int64_t& out,
               std::vector<std::string>* warnings) {
    auto found = object.find(name);
    if (found == object.end()) {
        out = 0;
        return true;
    }
    // Text such as "5" and fractions such as 5.0 both fail here.
    if (!found->is_number_integer()) {
        return false;
    }
    out = found->get<int64_t>();
    if (out < 0) {
        if (warnings != nullptr) {
            warnings->push_back(std::string(name) + " was " + std::to_string(out) + ", read as 0");
        }
        out = 0;
    }
    return true;
}

}  // namespace

void StatisticsRecord::Add(Outcome outcome, int64_t value, bool legal, bool lowerIsBetter,
                           int64_t hintsUsed) {
    played = SaturatingAdd(played, 1);
    // A negative hint count is taken as 0, so the sum cannot shrink.
    hints = SaturatingAdd(hints, std::max<int64_t>(hintsUsed, 0));
    switch (outcome) {
        case Outcome::won:
            won = SaturatingAdd(won, 1);
            streak = SaturatingAdd(streak, 1);
            bestStreak = std::max(bestStreak, streak);
            // A win without a legal value still counts as won and extends the streak, but leaves
            // the average and the best alone.
            if (legal) {
                scored = SaturatingAdd(scored, 1);
                total = SaturatingAdd(total, value);
                // The first scored win sets the best. After that, with a best of 5000 and lower
                // being better, 4200 replaces it; an equal value changes nothing.
                if (!best || (lowerIsBetter ? value < *best : value > *best)) {
                    best = value;
                }
            }
            break;
        case Outcome::lost:
            lost = SaturatingAdd(lost, 1);
            // Only the running streak ends; `bestStreak` keeps the longest one.
            streak = 0;
            break;
        case Outcome::abandoned:
            abandoned = SaturatingAdd(abandoned, 1);
            streak = 0;
            break;
    }
}

// Adding half the divisor first turns the integer division into rounding: a total of 10 over 4
// games gives (10 + 2) / 4 = 3 for 2.5.
std::optional<int64_t> StatisticsRecord::Average() const {
    if (scored <= 0) {
        return std::nullopt;
    }
    // Rounded to the nearest whole point or millisecond.
    return (total + scored / 2) / scored;
}

std::string StatisticsRecord::ToText() const {
    Json object = Json::object();
    if (!unknownMembers.empty()) {
        // With exceptions off, unreadable text gives a discarded value, which is not an object, so
        // the record starts empty instead.
        Json kept = Json::parse(unknownMembers, nullptr, false);
        if (kept.is_object()) {
            object = std::move(kept);
        }
    }
    object["version"] = kVersion;
    object["played"] = played;
    object["won"] = won;
    object["lost"] = lost;
    object["abandoned"] = abandoned;
    object["scored"] = scored;
    object["total"] = total;
    if (best) {
        object["best"] = *best;
    } else {
        // An absent member means no scored win yet; writing 0 would read back as a real best of 0.
        object.erase("best");
    }
    object["streak"] = streak;
    object["bestStreak"] = bestStreak;
    object["hints"] = hints;
    return object.dump();
}

std::optional<StatisticsRecord> StatisticsRecord::FromText(std::string_view text,
                                                           std::vector<std::string>* warnings) {
    Json object = Json::parse(text, nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    auto version = object.find("version");
    // The type test must precede `get`, which throws on a string, for example.
    if (version == object.end() || !version->is_number_integer() || version->get<int64_t>() < 1) {
        return std::nullopt;
    }
    StatisticsRecord record;
    // Each pair holds a pointer into `record`, so ReadCount fills the field directly. On a failure
    // the half-filled record is dropped, but warnings already added stay in the caller's list.
    for (auto [name, field] : {std::pair{"played", &record.played},
                               {"won", &record.won},
                               {"lost", &record.lost},
                               {"abandoned", &record.abandoned},
                               {"scored", &record.scored},
                               {"total", &record.total},
                               {"streak", &record.streak},
                               {"bestStreak", &record.bestStreak},
                               {"hints", &record.hints}}) {
        if (!ReadCount(object, name, *field, warnings)) {
            return std::nullopt;
        }
    }
    if (auto best = object.find("best"); best != object.end()) {
        if (!best->is_number_integer()) {
            return std::nullopt;
        }
        record.best = best->get<int64_t>();
    }
    // The parts can only add up one way: no more wins, losses or scored games than played.
    const int64_t finished =
        SaturatingAdd(SaturatingAdd(record.won, record.lost), record.abandoned);
    // With 3 played, 2 won and 2 lost, `played` becomes 4. The sum saturates, so huge counts
    // cannot wrap negative and slip past this test.
    if (finished > record.played) {
        if (warnings != nullptr) {
            warnings->push_back("played was " + std::to_string(record.played) + ", read as " +
                                std::to_string(finished));
        }
        record.played = finished;
    }
    if (record.scored > record.won) {
        if (warnings != nullptr) {
            warnings->push_back("scored was " + std::to_string(record.scored) + ", read as " +
                                std::to_string(record.won));
        }
        record.scored = record.won;
    }
    // The running streak is itself a candidate for the longest, so 5 against a stored best of 2
    // gives 5. This repair adds no warning.
    if (record.bestStreak < record.streak) {
        record.bestStreak = record.streak;
    }
    Json unknown = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!IsKnown(it.key())) {
            unknown[it.key()] = it.value();
        }
    }
    // Left as an empty string when nothing is unknown, so such a record can compare equal to one
    // built by Add alone.
    if (!unknown.empty()) {
        record.unknownMembers = unknown.dump();
    }
    return record;
}
