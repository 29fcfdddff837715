/*
 * Draws the leaderboard window: a paged list of boards and a page for one board. ShowAll fills the
 * list through ShowListPage; OpenListed and ShowBoard switch to a board, and LoadBoard fetches its
 * scores, then the profiles of the players in them, before it fills the rows. LoadBoard, ShowAll,
 * Back and Close raise _request, and an answer that carries an older number is dropped. _fromList
 * remembers whether Back returns to the list or closes the window.
 */
#include "services/LeaderboardsWindow.h"

#include <algorithm>
#include <chrono>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Texture.h"
#include "platform/playgames/PlayGames.h"
#include "platform/playgames/ProfilePicture.h"
#include "services/GPGScoreManager.h"
#include "ui/UIManager.h"

namespace Brisko::GPG {

namespace {

const ClassStateReset kResetInstance{[] { LeaderboardsWindow::Instance.Reset(); }};

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

/// A board's name on its list button: back at `size`, then shrunk (not below `minSize`) until
/// it fits the caption's width on one line, so a long name never runs over the button's icon
/// or out of the button.
void SetFittedLine(const Ref<Text>& text, const std::string& value, float size, float minSize) {
    if (!text) {
        return;
    }
    text->text = value;
    // Buttons are reused from page to page, so without this reset a name would inherit the size
    // shrunk for the one before.
    text->fontSize = size;
    const float width = text->rectTransform().rect().width;
    // Goes down by 1 each pass: from size 20 with a floor of 16 that is at most four passes, and a
    // name still too wide at the floor stays at 16.
    while (text->fontSize > minSize && text->PreferredSize().x > width) {
        text->fontSize -= 1;
    }
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

std::string ScoreText(const std::string& board, int64_t value) {
    const LeaderboardInfo* info = nullptr;
    for (const LeaderboardInfo& candidate : GPGScoreManager::AllboardInfosArray()) {
        if (candidate.id == board) {
            info = &candidate;
        }
    }
    // A timed board's value is in milliseconds and is formatted as a time; other boards, and ids
    // outside the catalogue, show the plain number.
    if (info != nullptr && info->TimerType() != GameType::TimerType::None) {
        std::string text;
        GPGScoreManager::SetScoreBuilderContents(
            text, std::chrono::duration_cast<TickDuration>(std::chrono::milliseconds(value)),
            info->gameType.get());
        return text;
    }
    return std::to_string(value);
}

}  // namespace

std::string LeaderboardsWindow::DisplayName(const std::string& name) {
    std::string shown;
    for (char c : name) {
        // Control bytes below 0x20, line breaks among them, become spaces. The cast matters
        // because where char is signed, UTF-8 bytes from 0x80 up are negative and would be blanked
        // too.
        shown += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    if (shown.size() > kMaxNameBytes) {
        size_t end = kMaxNameBytes;
        // The cut must not split a UTF-8 character. If a three-byte character starts at byte 23,
        // bytes 24 and 25 are continuations, so end moves from 24 to 23 and the whole character is
        // dropped.
        while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) {
            --end;
        }
        shown.resize(end);
        shown += "...";
    }
    return shown;
}

std::shared_ptr<Sprite> LeaderboardsWindow::PictureFor(const std::shared_ptr<Texture>& image,
                                                       const std::string& name) {
    if (image && image->width() > 0 && image->height() > 0 && image->width() <= kMaxPictureSide &&
        image->height() <= kMaxPictureSide) {
        return Sprite::FromTexture(image, "profile");
    }
    return Sprite::FromTexture(playgames::GenerateProfilePicture(name), "profile");
}

std::vector<const LeaderboardInfo*> LeaderboardsWindow::ListOrder(
    const std::vector<LeaderboardInfo>& boards,
    const std::vector<std::shared_ptr<GameType>>& modes) {
    // The result points into `boards`, so it holds only while that vector stays alive and
    // unchanged.
    std::vector<const LeaderboardInfo*> listed;
    listed.reserve(boards.size());
    auto add = [&listed](const LeaderboardInfo& board) {
        // Compared by address, so a board shared by two modes keeps its first place and the
        // catalogue pass below can't list it twice.
        if (std::find(listed.begin(), listed.end(), &board) == listed.end()) {
            listed.push_back(&board);
        }
    };
    for (const std::shared_ptr<GameType>& mode : modes) {
        if (!mode) {
            continue;
        }
        for (const std::string& id : mode->leaderboardIDs()) {
            auto found =
                std::find_if(boards.begin(), boards.end(),
                             [&id](const LeaderboardInfo& board) { return board.id == id; });
            if (!id.empty() && found != boards.end()) {
                add(*found);
            }
        }
    }
    for (const LeaderboardInfo& board : boards) {
        add(board);
    }
    return listed;
}

std::vector<const LeaderboardInfo*> LeaderboardsWindow::Listed() const {
    return ListOrder(GPGScoreManager::AllboardInfosArray(), modes);
}

bool LeaderboardsWindow::showsBoard() const {
    return boardPage && boardPage->activeSelf();
}

void LeaderboardsWindow::Open() {
    if (!isShown()) {
        UIManager::ShowUI(Ref<GameUI>(this));
    }
}

void LeaderboardsWindow::ShowAll() {
    _fromList = true;
    ++_request;
    SetShown(boardPage, false);
    SetShown(listPage, true);
    ShowListPage();
    Open();
}

void LeaderboardsWindow::ShowListPage() {
    const std::vector<const LeaderboardInfo*> boards = Listed();
    // Rounds up, with one page even for an empty list: 7 boards give 1 page, 8 give (8 + 6) / 7 =
    // 2.
    const int pages =
        std::max(1, (static_cast<int>(boards.size()) + kBoardsPerPage - 1) / kBoardsPerPage);
    // TurnPage moves _page unchecked and relies on this clamp to keep it from 0 to pages - 1.
    _page = std::clamp(_page, 0, pages - 1);
    // The sizes the scene gave the captions are the ones every name starts from.
    if (_labelSizes.size() != boardLabels.size()) {
        // Runs before the first name is fitted and not again while the count stays the same, since
        // by then the captions may hold shrunk sizes.
        _labelSizes.clear();
        for (const Ref<Text>& label : boardLabels) {
            _labelSizes.push_back(label ? label->fontSize : kMinLabelSize);
        }
    }
    for (size_t i = 0; i < boardButtons.size(); ++i) {
        // When _page is 1, button 0 shows board 7; buttons past the last board are hidden.
        const size_t index = static_cast<size_t>(_page * kBoardsPerPage) + i;
        const bool used = index < boards.size();
        if (boardButtons[i]) {
            boardButtons[i]->gameObject().SetActive(used);
        }
        if (used && i < boardLabels.size()) {
            SetFittedLine(boardLabels[i], boards[index]->name, _labelSizes[i], kMinLabelSize);
        }
    }
    SetText(pageText, std::to_string(_page + 1) + " / " + std::to_string(pages));
    if (previousPageButton) {
        previousPageButton->interactable = _page > 0;
    }
    if (nextPageButton) {
        nextPageButton->interactable = _page + 1 < pages;
    }
}

void LeaderboardsWindow::TurnPage(int delta) {
    _page += delta;
    ShowListPage();
}

void LeaderboardsWindow::OpenListed(int index) {
    const std::vector<const LeaderboardInfo*> boards = Listed();
    // Must match the order and page arithmetic of ShowListPage: when _page is 1, index 2 is board
    // 9.
    const size_t at = static_cast<size_t>(_page * kBoardsPerPage + index);
    if (index < 0 || at >= boards.size()) {
        return;
    }
    // ShowBoard clears _fromList, so it is saved and put back for Back to return to the list.
    const bool fromList = _fromList;
    ShowBoard(boards[at]->id);
    _fromList = fromList;
}

void LeaderboardsWindow::ShowBoard(const std::string& leaderboardID) {
    _fromList = false;
    _board = leaderboardID;
    _weekly = false;
    SetShown(listPage, false);
    SetShown(boardPage, true);
    SetText(boardTitle, GPGScoreManager::GetLeaderboardName(leaderboardID));
    if (allTimeTab) {
        allTimeTab->SetIsOnWithoutNotify(true);
    }
    if (weeklyTab) {
        weeklyTab->SetIsOnWithoutNotify(false);
    }
    Open();
    LoadBoard();
}

void LeaderboardsWindow::SelectWeekly(bool weekly) {
    if (weekly == _weekly || !showsBoard()) {
        return;
    }
    _weekly = weekly;
    LoadBoard();
}

void LeaderboardsWindow::LoadBoard() {
    // Taken first, so even the signed-out return below makes earlier answers stale and they can't
    // overwrite its message.
    const uint64_t request = ++_request;
    for (const Row& row : rows) {
        SetShown(row.root, false);
    }
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr || !client->IsAuthenticated()) {
        SetText(statusText, "Sign in to see the leaderboards.");
        return;
    }
    SetText(statusText, "Loading...");
    Ref<LeaderboardsWindow> self(this);
    const std::string board = _board;
    client->LoadScores(
        board, playgames::LeaderboardStart::TopScores, kTopRows,
        _weekly ? playgames::LeaderboardTimeSpan::Weekly : playgames::LeaderboardTimeSpan::AllTime,
        [self, request, board](const playgames::LeaderboardScores& scores) {
            // Both tests are needed: the window may be gone, or another board, tab or page may
            // have been chosen since.
            if (!self || self->_request != request) {
                return;
            }
            if (!scores.valid || scores.leaderboardId != board) {
                SetText(self->statusText, "The scores could not be loaded.");
                return;
            }
            std::vector<std::string> ids;
            for (const auto& entry : scores.scores) {
                ids.push_back(entry.userId);
            }
            // The player's own entry may lie outside the top rows, so its id is asked for too; it
            // can also repeat one of them, as duplicates are not removed.
            if (scores.playerScore) {
                ids.push_back(scores.playerScore->userId);
            }
            playgames::PlayGamesClient* users = playgames::PlayGames::Client();
            if (users == nullptr) {
                return;
            }
            users->LoadUsers(ids, [self, request,
                                   scores](const std::vector<playgames::PlayerProfile>& profiles) {
                // Checked again because the user may have moved on during this second request.
                if (!self || self->_request != request) {
                    return;
                }
                auto show = [&](const Row& row, const playgames::LeaderboardEntry& entry) {
                    const playgames::PlayerProfile* profile = nullptr;
                    for (const auto& candidate : profiles) {
                        if (candidate.id == entry.userId) {
                            profile = &candidate;
                        }
                    }
                    // A profile that did not come shows no name, never someone else's.
                    const std::string name = profile != nullptr ? profile->userName : "";
                    SetShown(row.root, true);
                    SetText(row.rank, "#" + std::to_string(entry.rank));
                    SetText(row.name, name.empty() ? "Unknown player" : DisplayName(name));
                    SetText(row.score, ScoreText(scores.leaderboardId, entry.value));
                    if (row.picture) {
                        row.picture->sprite =
                            PictureFor(profile != nullptr ? profile->image : nullptr, name);
                    }
                };
                // Limits the top entries to the first five rows even if more arrive, because
                // rows[5] is kept for the player's own score.
                const size_t top = std::min(scores.scores.size(), static_cast<size_t>(kTopRows));
                for (size_t i = 0; i < top && i < self->rows.size(); ++i) {
                    show(self->rows[i], scores.scores[i]);
                }
                if (scores.playerScore && self->rows.size() > static_cast<size_t>(kTopRows)) {
                    show(self->rows[kTopRows], *scores.playerScore);
                }
                SetText(self->statusText,
                        scores.scores.empty()
                            ? "No scores yet."
                            : (scores.playerScore ? "" : "You have no score here yet."));
            });
        });
}

void LeaderboardsWindow::Back() {
    if (showsBoard() && _fromList) {
        // Drops a load still under way, whose answer would otherwise go on to fill the rows.
        ++_request;
        SetShown(boardPage, false);
        SetShown(listPage, true);
        ShowListPage();
        return;
    }
    Close();
}

void LeaderboardsWindow::Close() {
    ++_request;
    UIManager::HideUI(Ref<GameUI>(this));
}

void LeaderboardsWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}

void LeaderboardsWindow::OnDestroy() {
    // Another window may have taken Instance in its own Awake, and then it must stay.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

}  // namespace Brisko::GPG
