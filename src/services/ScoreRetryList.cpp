/*
 * Keeps a map from leaderboard to score as JSON text in one preference. Each operation parses the
 * whole map afresh and a change writes the whole map back, so nothing is cached between calls.
 * Keep and Sent return without writing when there is nothing to change.
 */
#include "services/ScoreRetryList.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Brisko::GPG {

namespace {

// Far more than the game has boards: a damaged or foreign value cannot grow without bound.
constexpr size_t kMaxEntries = 64;

void Store(const std::map<std::string, int64_t>& entries) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [board, score] : entries) {
        json[board] = score;
    }
    // The replace handler swaps invalid UTF-8 in a board's ID for a replacement character; the
    // default handler would make dump throw.
    PlayerPrefs::SetString(ScoreRetryList::kKey,
                           json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    PlayerPrefs::Save();
}

}  // namespace

std::map<std::string, int64_t> ScoreRetryList::Entries() {
    std::map<std::string, int64_t> entries;
    const std::string text = PlayerPrefs::GetString(kKey, "");
    if (text.empty()) {
        return entries;
    }
    // With exceptions off, malformed text comes back as a discarded value and yields an empty map,
    // which the next Keep overwrites.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("DBug: the scores waiting to be posted could not be read");
        return entries;
    }
    for (const auto& [board, score] : json.items()) {
        // Entries that are not integers are skipped singly, so the other boards still load.
        if (score.is_number_integer() && entries.size() < kMaxEntries) {
            entries[board] = score.get<int64_t>();
        }
    }
    return entries;
}

std::optional<int64_t> ScoreRetryList::Entry(const std::string& leaderboardID) {
    auto entries = Entries();
    auto found = entries.find(leaderboardID);
    return found != entries.end() ? std::optional<int64_t>(found->second) : std::nullopt;
}

void ScoreRetryList::Keep(const std::string& leaderboardID, int64_t score, bool smallerIsBetter) {
    auto entries = Entries();
    auto found = entries.find(leaderboardID);
    // A tie returns here too, which saves a write. Where larger is better, a kept 500 stays
    // against 400 and yields to 600; where smaller is better, it yields to 400.
    if (found != entries.end() &&
        (smallerIsBetter ? found->second <= score : found->second >= score)) {
        return;
    }
    // A full list refuses new boards only; one already in it can still improve.
    if (found == entries.end() && entries.size() >= kMaxEntries) {
        return;
    }
    entries[leaderboardID] = score;
    Store(entries);
}

void ScoreRetryList::Sent(const std::string& leaderboardID, int64_t score) {
    auto entries = Entries();
    auto found = entries.find(leaderboardID);
    if (found == entries.end() || found->second != score) {
        return;
    }
    entries.erase(found);
    Store(entries);
}

}  // namespace Brisko::GPG
