#pragma once
// One mode variant's statistics: what the player's finished, lost and abandoned games added up
// to, with its stored text form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Counts of one mode, shape and rotation. `best` and the average count won games only; a
/// points mode keeps its highest score there, a timed mode its shortest time in milliseconds.
struct StatisticsRecord {
    /// The form this version writes; a record of a later version is read by its known members.
    static constexpr int kVersion = 1;

    /// How a game ended.
    enum class Outcome { won, lost, abandoned };

    int64_t played = 0;
    int64_t won = 0;
    int64_t lost = 0;
    int64_t abandoned = 0;
    /// Won games with a recordable score or time (the average's divisor).
    int64_t scored = 0;
    /// Sum of those scores or times.
    int64_t total = 0;
    /// Highest score (points) or shortest time (timed); absent before the first scored win.
    std::optional<int64_t> best;
    int64_t streak = 0;
    int64_t bestStreak = 0;
    int64_t hints = 0;
    /// Members of the stored text this version does not know, written back unchanged.
    std::string unknownMembers;

    /// Adds one game. `value` is the won game's score or time (ignored unless `legal`);
    /// `lowerIsBetter` for times.
    void Add(Outcome outcome, int64_t value, bool legal, bool lowerIsBetter, int64_t hintsUsed);
    /// The average score or time of the scored wins, absent before the first.
    std::optional<int64_t> Average() const;

    /// The stored text (a JSON object).
    std::string ToText() const;
    /// Reads a stored text. Null when it is not a record at all; counts that no game can
    /// produce (negative, or more won than played) read as the nearest possible value and are
    /// named in `warnings`.
    static std::optional<StatisticsRecord> FromText(std::string_view text,
                                                    std::vector<std::string>* warnings = nullptr);

    bool operator==(const StatisticsRecord&) const = default;
};
