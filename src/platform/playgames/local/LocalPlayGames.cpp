/*
 * Answers play-games requests from a database on this machine, with latency and faults that can be
 * set. A request checks sign-in, input and faults on the calling thread; a refusal is queued by
 * Answer, and real work goes to the worker through Request. The job there uses copied values and
 * returns a closure holding the outcome. DeliverAnswers matches finished closures to pending
 * entries by ticket and runs them once their delay is over, so it must be called regularly. The
 * signed-in account and the session epoch change on the main thread, in SignOut or in a delivered
 * answer.
 */
#include "platform/playgames/local/LocalPlayGames.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/FrameDemand.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/os/WallClock.h"
#include "platform/playgames/ProfilePicture.h"

namespace playgames {

namespace {

// Characters the service allows in a saved game's name.
bool IsSavedGameName(const std::string& name) {
    // The limit is in bytes, which here equals characters, as the set below is plain ASCII. Names
    // of 1 to 100 characters pass.
    if (name.empty() || name.size() > 100) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.' || c == '_' || c == '~';
    });
}

int64_t UnixMs(UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

/// The account this device remembers (empty: none). Runs on the worker.
std::string ReadSession(const std::filesystem::path& file) {
    // Without a session file nothing is remembered, so a silent sign-in finds no account and
    // answers false without a warning.
    if (file.empty()) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON comes back as a discarded value, so a damaged file
    // counts as no remembered account instead of throwing on the worker.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: the key is looked up only in an object, and read only once it is known to
    // exist, because indexing a const object with a missing key is undefined.
    if (json.is_discarded() || !json.is_object() || !json.contains("account") ||
        !json["account"].is_string()) {
        return {};
    }
    return json["account"].get<std::string>();
}

/// Remembers `account` (empty: forgets). Runs on the worker; false with `error` on failure.
bool WriteSession(const std::filesystem::path& file, const std::string& account,
                  std::string& error) {
    if (file.empty()) {
        return true;
    }
    std::error_code ec;
    if (account.empty()) {
        // Removing a file that does not exist leaves the error code clear, so forgetting twice
        // succeeds.
        std::filesystem::remove(file, ec);
        if (ec) {
            error = "cannot remove " + file.string() + ": " + ec.message();
        }
        return !ec;
    }
    // The text goes to a neighbouring file first and is then renamed over the real one, so a write
    // that fails halfway leaves the previous session readable. The inner block closes the stream
    // before the rename.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"account", account}}.dump() << "\n";
        // A failed open or write leaves the stream in a failed state, so this one check after the
        // flush covers both.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        // This call reuses ec, which is why the message is built before it.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// Shortens text to at most `limit` bytes, stepping back while the first byte to be dropped is a
// continuation byte. With "aé" (61 C3 A9) and a limit of 2, byte 2 is A9, so the end moves to 1,
// where C3 starts a character; the result is "a", not "a" and half a letter.
std::string CutToBytes(std::string text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    // Do not cut a UTF-8 sequence in half.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

}  // namespace

// A name from the options wins over the system's. One that fails the check is replaced with a
// warning, so construction goes on and sign-in still has a name to use. Faults passed in the
// options likewise replace those loaded from the service directory.
LocalPlayGames::LocalPlayGames(Options options) : _options(std::move(options)) {
    _playerName = _options.playerName.empty() ? DefaultPlayerName() : _options.playerName;
    if (std::string problem = CheckPlayerName(_playerName); !problem.empty()) {
        Log::Warning("Play games: " + problem + "; signing in as \"Player\"");
        _playerName = "Player";
    }
    _faults = _options.faults ? *_options.faults : PlayGamesFaults::Load(_options.serviceDir);
    _worker = std::make_unique<ServiceWorker>(_options.serviceDir);
}

LocalPlayGames::~LocalPlayGames() = default;

// Tries the system's user record, then the USER variable. The result is cut to the byte limit and
// then checked, so a name that is merely too long is shortened, while an empty one or one with
// control characters becomes "Player".
std::string LocalPlayGames::DefaultPlayerName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fixed size as a fallback.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    std::string name;
    // getpwuid_r also returns 0 when the user has no record; only the null `found` tells that case
    // apart.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && entry.pw_name != nullptr) {
        name = entry.pw_name;
    } else if (const char* user = std::getenv("USER"); user != nullptr) {
        name = user;
    }
    name = CutToBytes(name, kMaxPlayerNameBytes);
    return CheckPlayerName(name).empty() ? name : "Player";
}

// Returns the problem as text for a log line, or an empty string when the name can be used.
std::string LocalPlayGames::CheckPlayerName(const std::string& name) {
    if (name.empty()) {
        return "the player name is empty";
    }
    if (name.size() > kMaxPlayerNameBytes) {
        return "the player name is longer than " + std::to_string(kMaxPlayerNameBytes) + " bytes";
    }
    // The bytes are read as unsigned so that UTF-8 letters pass: as a signed char, 0xC3 would be
    // negative and count as below 0x20.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            return "the player name holds a control character";
        }
    }
    return {};
}

// Waits for the worker only. Call-backs of the finished jobs still need a DeliverAnswers call, and
// their delay must have passed.
void LocalPlayGames::WaitIdle() {
    _worker->WaitIdle();
}

// Queues a job together with a pending entry that shares its ticket. The delay counts from now,
// not from the end of the job: with 200 ms of latency, a job of 50 ms is answered after 200 ms and
// one of 300 ms as soon as it is found finished.
void LocalPlayGames::Request(int extraMs, ServiceWorker::Job job) {
    const uint64_t ticket = ++_lastTicket;
    _pending.push_back(
        {ticket, Time::unscaledTimeAsDouble() + (_faults.latencyMs + extraMs) / 1000.0, false, {}});
    _worker->Post(ticket, std::move(job));
}

// Queues an answer that needs no work, marked ready from the start. Refusals go through here too,
// so that a call-back does not run inside the call that asked and still sees the usual latency.
void LocalPlayGames::Answer(int extraMs, ServiceWorker::Answer answer) {
    const uint64_t ticket = ++_lastTicket;
    _pending.push_back({ticket,
                        Time::unscaledTimeAsDouble() + (_faults.latencyMs + extraMs) / 1000.0, true,
                        std::move(answer)});
}

// The extra wait before a faulty answer. Modes other than Timeout add nothing, so a plain failure
// arrives after the normal latency and a time-out after latency plus timeoutMs.
int LocalPlayGames::FaultDelay(FaultMode mode) const {
    return mode == FaultMode::Timeout ? _faults.timeoutMs : 0;
}

// Returns a pointer into the options' project, or null for an unknown identifier. Callers copy the
// entry into their job rather than hand the pointer to the worker.
const PlayGamesProject::Achievement* LocalPlayGames::ProjectAchievement(
    const std::string& id) const {
    for (const auto& achievement : _options.project.achievements) {
        if (achievement.id == id) {
            return &achievement;
        }
    }
    return nullptr;
}

// Works like ProjectAchievement: the pointer leads into the options, and null means the project
// has no such board.
const PlayGamesProject::Leaderboard* LocalPlayGames::Board(const std::string& id) const {
    for (const auto& board : _options.project.leaderboards) {
        if (board.id == id) {
            return &board;
        }
    }
    return nullptr;
}

// Runs in three steps: take over what the worker finished, run the answers that are due, then ask
// for the frames the remaining ones need. A finished ticket without a pending entry is dropped in
// the first step.
void LocalPlayGames::DeliverAnswers() {
    for (auto& [ticket, answer] : _worker->TakeFinished()) {
        for (Pending& pending : _pending) {
            if (pending.ticket == ticket) {
                pending.ready = true;
                pending.answer = std::move(answer);
                break;
            }
        }
    }
    // The worker keeps its open error, so the flag limits the log to one line per client instead
    // of one per frame.
    if (!_reportedOpenError) {
        if (std::string error = _worker->openError(); !error.empty()) {
            _reportedOpenError = true;
            Log::Error("Play games: the service is unavailable: " + error);
        }
    }
    // Collect first: an answer may make new requests, which join the list.
    const double now = Time::unscaledTimeAsDouble() + Time::kWaitEpsilon;
    std::vector<ServiceWorker::Answer> due;
    std::erase_if(_pending, [&](Pending& pending) {
        // An entry leaves the list only when its job is done and its time has come. The list is
        // walked in the order of the requests, so answers that fall due in the same frame run in
        // that order.
        if (!pending.ready || pending.due > now) {
            return false;
        }
        due.push_back(std::move(pending.answer));
        return true;
    });
    for (auto& answer : due) {
        if (answer) {
            answer();
        }
    }
    // An answer on its way needs a frame to be delivered in, even when nothing else asks for
    // one: at its time when the worker is done, else soon, to look again.
    for (const Pending& pending : _pending) {
        // Covers the requests just made by call-backs as well. A ready answer due in 0.12 s asks
        // for a frame within 0.12 s; the lower bound of 0 keeps an overdue one from asking for a
        // negative wait.
        FrameDemand::Within(pending.ready ? std::max(0.0, pending.due - now) : kAnswerPollSeconds);
    }
}

// A sign-in fault is applied before anything else and hits silent and interactive attempts alike.
// Otherwise the account is looked up on the worker, and the player counts as signed in only once
// the answer is delivered.
void LocalPlayGames::Authenticate(bool silent, BoolCallback callback) {
    auto refuse = [callback] {
        if (callback) {
            callback(false);
        }
    };
    switch (_faults.signIn) {
        case SignInFault::Refuse:
            Answer(0, refuse);
            return;
        case SignInFault::Fail:
            Answer(0, [refuse] {
                Log::Warning("Play games: sign-in failed (the service reported an error)");
                refuse();
            });
            return;
        // The time-out comes on top of the normal latency that Answer adds.
        case SignInFault::Timeout:
            Answer(_faults.timeoutMs, [refuse] {
                Log::Warning("Play games: sign-in timed out");
                refuse();
            });
            return;
        case SignInFault::None:
            break;
    }
    // The epoch at the time of asking travels with the request, and the delivered answer compares
    // it with the current one. The other values are copied so that the job does not read members
    // from the worker.
    const uint64_t epoch = _sessionEpoch;
    const std::filesystem::path session = _options.sessionFile;
    const std::string name = _playerName;
    const int64_t now = UnixMs(WallClock::UtcNow());
    Request(0, [this, silent, session, name, now, epoch, callback](ServiceDatabase* db) {
        std::string error;
        std::optional<ServiceAccount> account;
        if (db == nullptr) {
            error = "the service database is unavailable";
        } else if (silent) {
            // A silent attempt only finds the account this device signed in with before.
            std::string remembered = ReadSession(session);
            // Having no remembered account is an ordinary outcome, so it leaves `error` empty and
            // nothing is logged.
            if (!remembered.empty()) {
                account = db->FindAccount(remembered, error);
            }
        } else {
            account = db->FindOrCreateAccount(name, now, error);
            // When the device cannot remember the account it stays signed in for this run
            // only (the warning below says why).
            if (account) {
                // The result is not checked on purpose of the flow below: `account` stays set
                // while `error` carries the reason, so an attempt can both warn and succeed.
                WriteSession(session, account->name, error);
            }
        }
        // Everything that touches _account or _sessionEpoch is in this closure, because it runs on
        // the main thread while the job around it runs on the worker.
        return ServiceWorker::Answer([this, account, error, epoch, callback] {
            if (!error.empty()) {
                Log::Warning("Play games: sign-in: " + error);
            }
            // A sign-out while the attempt ran wins over the attempt.
            bool signedIn = account.has_value() && epoch == _sessionEpoch;
            // If the request left at epoch 4 and SignOut has raised it to 5, the found account is
            // discarded and the call-back gets false. A failed attempt does not clear _account, so
            // a player who was already signed in stays so.
            if (signedIn) {
                _account = account;
            }
            if (callback) {
                callback(signedIn);
            }
        });
    });
}

// Takes effect before it returns: later requests are refused, and raising the epoch makes sign-ins
// under way fail on delivery. Other requests already queued carry their own copy of the account's
// identifier and still finish.
void LocalPlayGames::SignOut() {
    _account.reset();
    ++_sessionEpoch;
    const std::filesystem::path session = _options.sessionFile;
    // No answer: the ticket has no pending entry, so nothing is delivered.
    _worker->Post(++_lastTicket, [session](ServiceDatabase*) {
        std::string error;
        // The empty account tells WriteSession to delete the file, which is what makes the next
        // silent sign-in fail.
        WriteSession(session, {}, error);
        return ServiceWorker::Answer([error] {
            if (!error.empty()) {
                Log::Warning("Play games: sign-out: " + error);
            }
        });
    });
}

// The answer is true only when the database took the score. Being signed out, an unknown board, a
// fault and a database error all answer false.
void LocalPlayGames::ReportScore(const std::string& leaderboardId, int64_t score,
                                 BoolCallback callback) {
    auto answer = [callback](bool ok) {
        return [callback, ok] {
            if (callback) {
                callback(ok);
            }
        };
    };
    // The board is looked up before the sign-in check so that a wrong identifier is logged even
    // while nobody is signed in.
    const PlayGamesProject::Leaderboard* board = Board(leaderboardId);
    if (!_account || board == nullptr) {
        if (board == nullptr) {
            Log::Warning("Play games: no leaderboard " + leaderboardId);
        }
        Answer(0, answer(false));
        return;
    }
    if (_faults.reportScore != FaultMode::None) {
        Answer(FaultDelay(_faults.reportScore), answer(false));
        return;
    }
    // The time is taken when the score is reported, so a score waiting in the queue over the turn
    // of a week still counts for the week it was made in.
    const int64_t now = UnixMs(WallClock::UtcNow());
    Request(0,
            [account = _account->id, board = *board, score, now,
             callback](ServiceDatabase* db) -> ServiceWorker::Answer {
                // The database pointer is null when the service could not be opened. Jobs must
                // test it before use; here the message is set first and the && below skips the
                // call.
                std::string error = db == nullptr ? "the service database is unavailable" : "";
                bool ok = db != nullptr && db->ReportScore(board.id, board.smallerIsBetter, account,
                                                           score, WeekOf(now), now, error);
                return [callback, ok, error, id = board.id] {
                    if (!ok) {
                        Log::Warning("Play games: score for " + id + " not kept: " + error);
                    }
                    if (callback) {
                        callback(ok);
                    }
                };
            });
}

void LocalPlayGames::LoadScores(const std::string& leaderboardId, LeaderboardStart start,
                                int rowCount, LeaderboardTimeSpan span, ScoresCallback callback) {
    // A default LeaderboardScores has valid = false, so only the board's identifier needs filling
    // in for a failure.
    auto invalid = [callback, leaderboardId] {
        if (callback) {
            LeaderboardScores scores;
            scores.leaderboardId = leaderboardId;
            callback(scores);
        }
    };
    const PlayGamesProject::Leaderboard* board = Board(leaderboardId);
    // All refusals share one answer. With no fault set, FaultDelay gives 0, so a signed-out player
    // or an unknown board waits just the normal latency.
    if (!_account || board == nullptr || _faults.loadScores != FaultMode::None) {
        Answer(FaultDelay(_faults.loadScores), invalid);
        return;
    }
    // A row count of zero or less becomes one row, which also keeps `rows - 1` below from going
    // negative.
    const int rows = std::clamp(rowCount, 1, kMaxPageRows);
    const int64_t week = WeekOf(UnixMs(WallClock::UtcNow()));
    Request(0,
            [account = _account->id, board = *board, start, rows, span, week,
             callback](ServiceDatabase* db) -> ServiceWorker::Answer {
                LeaderboardScores scores;
                scores.leaderboardId = board.id;
                std::string error;
                // An empty optional, from a missing database or a failed query, leaves the page
                // invalid. A board without scores is different: it is valid, with no rows and a
                // total of 0.
                auto ranking = db != nullptr
                                   ? db->Ranking(board.id, board.smallerIsBetter, span, week, error)
                                   : std::nullopt;
                if (ranking) {
                    scores.valid = true;
                    scores.totalEntries = static_cast<int64_t>(ranking->size());
                    size_t first = 0;
                    // The player's entry is searched for whichever start was asked, since
                    // playerScore is filled in for a page from the top as well. A player without
                    // an entry gets the top page even when asking for a centred one.
                    auto own = std::find_if(
                        ranking->begin(), ranking->end(),
                        [&](const LeaderboardEntry& e) { return e.userId == account; });
                    if (own != ranking->end()) {
                        scores.playerScore = *own;
                        if (start == LeaderboardStart::PlayerCentered) {
                            // With 10 rows, 4 go before the player: index 20 of 100 gives rows 16
                            // to 25. Index 98 gives a first row of 94, which would leave only 6,
                            // so the start moves back to 90. On a board of 6 entries it becomes 0.
                            size_t index = static_cast<size_t>(own - ranking->begin());
                            size_t before = static_cast<size_t>(rows - 1) / 2;
                            first = index > before ? index - before : 0;
                            // Keep the page full near the bottom of the board.
                            if (first + rows > ranking->size()) {
                                first = ranking->size() > static_cast<size_t>(rows)
                                            ? ranking->size() - static_cast<size_t>(rows)
                                            : 0;
                            }
                        }
                    }
                    // Both bounds are needed: the page may be shorter than `rows` when the board
                    // is.
                    for (size_t i = first;
                         i < ranking->size() && i < first + static_cast<size_t>(rows); ++i) {
                        scores.scores.push_back((*ranking)[i]);
                    }
                }
                return [callback, scores, error] {
                    if (!error.empty()) {
                        Log::Warning("Play games: scores of " + scores.leaderboardId +
                                     " not loaded: " + error);
                    }
                    if (callback) {
                        callback(scores);
                    }
                };
            });
}

// Signed out, the answer is an empty list, the same as when none of the players is found; only a
// database error adds a warning.
void LocalPlayGames::LoadUsers(const std::vector<std::string>& userIds, ProfilesCallback callback) {
    if (!_account) {
        Answer(0, [callback] {
            if (callback) {
                callback({});
            }
        });
        return;
    }
    const bool pictures = !_faults.noPictures;
    Request(0, [userIds, pictures, callback](ServiceDatabase* db) -> ServiceWorker::Answer {
        std::vector<PlayerProfile> profiles;
        std::string error = db == nullptr ? "the service database is unavailable" : "";
        if (db != nullptr) {
            // Pictures are drawn from the account's name during the job, so the work stays out of
            // the frame. With the noPictures fault the profile has a null image, which callers
            // must expect.
            for (const ServiceAccount& account : db->AccountsById(userIds, error)) {
                profiles.push_back({account.id, account.name,
                                    pictures ? GenerateProfilePicture(account.name) : nullptr});
            }
        }
        return [callback, profiles, error] {
            if (!error.empty()) {
                Log::Warning("Play games: profiles not loaded: " + error);
            }
            if (callback) {
                callback(profiles);
            }
        };
    });
}

// Checks run in a fixed order that decides the status: signed out, then a bad name, then a fault.
// A bad name therefore answers BadInputError even while a time-out is being simulated.
void LocalPlayGames::OpenSavedGame(const std::string& filename, OpenCallback callback) {
    auto fail = [callback, filename](SavedGameStatus status) {
        return [callback, filename, status] {
            if (callback) {
                SavedGameMetadata metadata;
                metadata.filename = filename;
                callback(status, metadata);
            }
        };
    };
    if (!_account) {
        Answer(0, fail(SavedGameStatus::AuthenticationError));
        return;
    }
    if (!IsSavedGameName(filename)) {
        Answer(0, fail(SavedGameStatus::BadInputError));
        return;
    }
    if (_faults.open != FaultMode::None) {
        Answer(FaultDelay(_faults.open),
               fail(_faults.open == FaultMode::Timeout ? SavedGameStatus::TimeoutError
                                                       : SavedGameStatus::InternalError));
        return;
    }
    Request(
        0,
        [account = _account->id, filename, callback](ServiceDatabase* db) -> ServiceWorker::Answer {
            std::string error = db == nullptr ? "the service database is unavailable" : "";
            auto metadata = db != nullptr ? db->SavedGame(account, filename, error) : std::nullopt;
            return [callback, metadata, error, filename] {
                if (!metadata) {
                    Log::Warning("Play games: saved game " + filename + " not opened: " + error);
                }
                if (callback) {
                    SavedGameMetadata opened;
                    // Set first so that a failed open still tells the call-back which file it was
                    // about.
                    opened.filename = filename;
                    if (metadata) {
                        opened = *metadata;
                    }
                    // This flag is what ReadSavedGame and CommitSavedGame test before they do
                    // anything, so only metadata from a successful open is marked usable.
                    opened.isOpen = metadata.has_value();
                    callback(metadata ? SavedGameStatus::Success : SavedGameStatus::InternalError,
                             opened);
                }
            };
        });
}

// Needs metadata marked open by OpenSavedGame. Failures answer with no bytes, so the call-back
// must go by the status to tell them from a game without data.
void LocalPlayGames::ReadSavedGame(const SavedGameMetadata& metadata, ReadCallback callback) {
    auto fail = [callback](SavedGameStatus status) {
        return [callback, status] {
            if (callback) {
                callback(status, {});
            }
        };
    };
    if (!_account) {
        Answer(0, fail(SavedGameStatus::AuthenticationError));
        return;
    }
    // The metadata comes back through the caller, who may have changed it, so the name is checked
    // again and not just the flag.
    if (!metadata.isOpen || !IsSavedGameName(metadata.filename)) {
        Answer(0, fail(SavedGameStatus::BadInputError));
        return;
    }
    if (_faults.read != FaultMode::None) {
        Answer(FaultDelay(_faults.read),
               fail(_faults.read == FaultMode::Timeout ? SavedGameStatus::TimeoutError
                                                       : SavedGameStatus::InternalError));
        return;
    }
    // Only the file name goes into the job, not the opened version, so the read asks for the data
    // as it is when the job runs.
    Request(0,
            [account = _account->id, filename = metadata.filename,
             callback](ServiceDatabase* db) -> ServiceWorker::Answer {
                std::string error = db == nullptr ? "the service database is unavailable" : "";
                auto data =
                    db != nullptr ? db->SavedGameData(account, filename, error) : std::nullopt;
                return [callback, data, error, filename] {
                    if (!data) {
                        Log::Warning("Play games: saved game " + filename + " not read: " + error);
                    }
                    if (callback) {
                        // Data that is present but empty is a success; only a missing optional
                        // counts as an error.
                        callback(data ? SavedGameStatus::Success : SavedGameStatus::InternalError,
                                 data.value_or(std::vector<uint8_t>{}));
                    }
                };
            });
}

// Refusals and simulated faults hand back the caller's metadata untouched, including its open
// flag. Once the job has run, the metadata comes back closed, whether or not the write succeeded.
void LocalPlayGames::CommitSavedGame(const SavedGameMetadata& metadata,
                                     const SavedGameMetadataUpdate& update,
                                     const std::vector<uint8_t>& bytes, OpenCallback callback) {
    auto fail = [callback, metadata](SavedGameStatus status) {
        return [callback, metadata, status] {
            if (callback) {
                callback(status, metadata);
            }
        };
    };
    if (!_account) {
        Answer(0, fail(SavedGameStatus::AuthenticationError));
        return;
    }
    // A save of exactly kMaxSavedGameBytes is still accepted.
    if (!metadata.isOpen || !IsSavedGameName(metadata.filename) ||
        bytes.size() > kMaxSavedGameBytes) {
        Answer(0, fail(SavedGameStatus::BadInputError));
        return;
    }
    if (_faults.commit != FaultMode::None) {
        Answer(FaultDelay(_faults.commit),
               fail(_faults.commit == FaultMode::Timeout ? SavedGameStatus::TimeoutError
                                                         : SavedGameStatus::InternalError));
        return;
    }
    const int64_t now = UnixMs(WallClock::UtcNow());
    // The bytes and metadata are copied into the job, so the caller may reuse its own buffers as
    // soon as this returns.
    Request(
        0,
        [account = _account->id, metadata, update, bytes, now,
         callback](ServiceDatabase* db) -> ServiceWorker::Answer {
            std::string error = db == nullptr ? "the service database is unavailable" : "";
            auto outcome = db != nullptr
                               ? db->CommitSavedGame(account, metadata, update, bytes, now, error)
                               : std::nullopt;
            return [callback, outcome, error, metadata] {
                // A conflict is not a failure: the call-back gets Success even when the other
                // device's copy was kept. Only the log tells the two apart, so a caller that needs
                // the stored data has to open and read again.
                if (!outcome) {
                    Log::Warning("Play games: saved game " + metadata.filename +
                                 " not written: " + error);
                } else if (outcome->conflict) {
                    Log::Info("Play games: saved game " + metadata.filename +
                              " changed on another device since it was opened; kept " +
                              (outcome->keptOther ? "the other device's copy (longer played time)"
                                                  : "this commit (the most recent)"));
                }
                if (callback) {
                    SavedGameMetadata after = outcome ? outcome->metadata : metadata;
                    // The commit uses up the open. Passing this metadata to another commit answers
                    // BadInputError until the game is opened again.
                    after.isOpen = false;
                    callback(outcome ? SavedGameStatus::Success : SavedGameStatus::InternalError,
                             after);
                }
            };
        });
}

// A signed-out player, a fault and a database error all give an empty list; the last two also log
// a warning.
void LocalPlayGames::LoadAchievements(AchievementsCallback callback) {
    if (_account && _faults.loadAchievements != FaultMode::None) {
        Answer(FaultDelay(_faults.loadAchievements), [callback] {
            Log::Warning("Play games: achievements not loaded: the service reported an error");
            if (callback) {
                callback({});
            }
        });
        return;
    }
    if (!_account) {
        Answer(0, [callback] {
            if (callback) {
                callback({});
            }
        });
        return;
    }
    Request(
        0,
        [account = _account->id, project = _options.project.achievements,
         callback](ServiceDatabase* db) -> ServiceWorker::Answer {
            std::string error = db == nullptr ? "the service database is unavailable" : "";
            auto rows = db != nullptr ? db->Achievements(account, error) : std::nullopt;
            std::vector<AchievementRecord> records;
            if (rows) {
                // Walking the project's list, not the stored rows, fixes the order, includes
                // achievements the player has not touched, and leaves out rows whose identifier
                // the project no longer has.
                for (const auto& achievement : project) {
                    AchievementRecord record;
                    record.id = achievement.id;
                    record.title = achievement.title;
                    record.description = achievement.description;
                    record.incremental = achievement.incremental;
                    record.totalSteps = achievement.totalSteps;
                    record.points = achievement.points;
                    // The state for an achievement without a stored row; a row found below
                    // replaces it.
                    record.state = achievement.initiallyHidden ? AchievementRecord::State::Hidden
                                                               : AchievementRecord::State::Revealed;
                    for (const auto& row : *rows) {
                        if (row.id == achievement.id) {
                            // The stored number is cast straight to the enum, so the order Hidden
                            // 0, Revealed 1, Unlocked 2 must not change. The clamp keeps the cast
                            // in range: 7 becomes Unlocked and -1 becomes Hidden.
                            record.state = static_cast<AchievementRecord::State>(
                                std::clamp(row.state, 0,
                                           static_cast<int>(AchievementRecord::State::Unlocked)));
                            // Stored steps above the project's total, for instance after the total
                            // was lowered from 50 to 20, are shown as 20. The total must not be
                            // negative, as clamp needs its lower bound to be the smaller one.
                            record.currentSteps = std::clamp(row.steps, 0, achievement.totalSteps);
                        }
                    }
                    records.push_back(std::move(record));
                }
            }
            return [callback, records, error] {
                if (!error.empty()) {
                    Log::Warning("Play games: achievements not loaded: " + error);
                }
                if (callback) {
                    callback(records);
                }
            };
        });
}

// The common path of the four public achievement calls. It refuses what can be judged from the
// project alone, so the database sees only known achievements and step changes that fit them.
void LocalPlayGames::ChangeAchievement(const std::string& achievementId,
                                       const AchievementChange& change, BoolCallback callback) {
    auto answer = [callback](bool ok) {
        return [callback, ok] {
            if (callback) {
                callback(ok);
            }
        };
    };
    using Kind = AchievementChange::Kind;
    const PlayGamesProject::Achievement* achievement = ProjectAchievement(achievementId);
    if (!_account) {
        Answer(0, answer(false));
        return;
    }
    if (achievement == nullptr) {
        Log::Warning("Play games: no achievement '" + achievementId + "'");
        Answer(0, answer(false));
        return;
    }
    // Only the two step kinds need an incremental achievement and a count of 0 or more; Reveal and
    // Unlock pass this test for either sort.
    const bool stepsChange = change.kind == Kind::Increment || change.kind == Kind::SetStepsAtLeast;
    if (stepsChange && (!achievement->incremental || change.steps < 0)) {
        Log::Warning(
            "Play games: achievement " + achievementId +
            (achievement->incremental ? " cannot take negative steps" : " has no steps to change"));
        Answer(0, answer(false));
        return;
    }
    if (_faults.achievements != FaultMode::None) {
        Answer(FaultDelay(_faults.achievements), answer(false));
        return;
    }
    // The achievement is copied by value because the job runs on the worker, so it does not depend
    // on the pointer into the options.
    Request(0,
            [account = _account->id, achievement = *achievement, change,
             callback](ServiceDatabase* db) -> ServiceWorker::Answer {
                std::string error = db == nullptr ? "the service database is unavailable" : "";
                // Any value returned means the change was taken; its content is not used here.
                bool ok = db != nullptr &&
                          db->ChangeAchievement(account, achievement, change, error).has_value();
                return [callback, ok, error, id = achievement.id] {
                    if (!ok) {
                        Log::Warning("Play games: achievement " + id + " not changed: " + error);
                    }
                    if (callback) {
                        callback(ok);
                    }
                };
            });
}

void LocalPlayGames::RevealAchievement(const std::string& achievementId, BoolCallback callback) {
    // The step count is unused by the checks for this kind, so 0 is just a filler.
    ChangeAchievement(achievementId, {AchievementChange::Kind::Reveal, 0}, std::move(callback));
}

void LocalPlayGames::UnlockAchievement(const std::string& achievementId, BoolCallback callback) {
    ChangeAchievement(achievementId, {AchievementChange::Kind::Unlock, 0}, std::move(callback));
}

void LocalPlayGames::IncrementAchievement(const std::string& achievementId, int steps,
                                          BoolCallback callback) {
    // Steps are passed on as given; ChangeAchievement refuses a negative count with a warning and
    // a false answer.
    ChangeAchievement(achievementId, {AchievementChange::Kind::Increment, steps},
                      std::move(callback));
}

void LocalPlayGames::SetAchievementStepsAtLeast(const std::string& achievementId, int steps,
                                                BoolCallback callback) {
    // Differs from an increment only in the kind sent, and goes through the same checks: a
    // negative count or an achievement without steps answers false.
    ChangeAchievement(achievementId, {AchievementChange::Kind::SetStepsAtLeast, steps},
                      std::move(callback));
}

}  // namespace playgames
