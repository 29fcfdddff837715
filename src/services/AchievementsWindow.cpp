/*
 * Fetches the player's achievement records and shows them in a fixed set of rows. Show empties the
 * list, opens the window and starts a load; the reply stores the records and calls ShowPage, which
 * TurnPage also uses. LinesOf turns a record into text. A request counter, raised by a new load
 * and by Close, tells a current reply from an outdated one.
 */
#include "services/AchievementsWindow.h"

#include <algorithm>

#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/playgames/PlayGames.h"
#include "ui/UIManager.h"

namespace Brisko::GPG {

namespace {

// Clears the static Instance on a class state reset, as it would otherwise keep its value.
const ClassStateReset kResetInstance{[] { AchievementsWindow::Instance.Reset(); }};

constexpr Color kShownColor{0.95f, 0.96f, 1.0f, 1};
constexpr Color kGreyedColor{0.55f, 0.58f, 0.68f, 1};

void SetText(const Ref<Text>& text, const std::string& value, const Color& color) {
    if (text) {
        text->text = value;
        text->color = color;
    }
}

}  // namespace

// A hidden record returns early, before its real title and description are copied, so neither can
// reach the screen.
AchievementsWindow::Lines AchievementsWindow::LinesOf(const playgames::AchievementRecord& record) {
    using State = playgames::AchievementRecord::State;
    Lines lines;
    if (record.state == State::Hidden) {
        lines.title = "Hidden";
        lines.state = "Hidden";
        lines.greyed = true;
        return lines;
    }
    lines.title = record.title;
    lines.description = record.description;
    if (record.state == State::Unlocked) {
        lines.state = "Unlocked";
    } else {
        // An incremental record shows progress, such as "3 / 10"; once unlocked it says so and the
        // steps are left out.
        lines.state = record.incremental ? std::to_string(record.currentSteps) + " / " +
                                               std::to_string(record.totalSteps)
                                         : "Locked";
        lines.greyed = true;
    }
    return lines;
}

void AchievementsWindow::Show() {
    // Old records go before the window opens, so the previous visit's rows do not show while
    // loading.
    _page = 0;
    _records.clear();
    ShowPage();
    if (!isShown()) {
        UIManager::ShowUI(Ref<GameUI>(this));
    }
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr || !client->IsAuthenticated()) {
        SetText(statusText, "Sign in to see the achievements.", kGreyedColor);
        return;
    }
    // Written before the request, so a reply that comes at once is not overwritten by it.
    SetText(statusText, "Loading...", kGreyedColor);
    const uint64_t request = ++_request;
    Ref<AchievementsWindow> self(this);
    client->LoadAchievements([self,
                              request](const std::vector<playgames::AchievementRecord>& records) {
        // The window may be gone, closed or loading anew by the time the reply arrives.
        if (!self || self->_request != request) {
            return;
        }
        self->_records = records;
        SetText(self->statusText, records.empty() ? "No achievements to show." : "", kGreyedColor);
        self->ShowPage();
    });
}

void AchievementsWindow::ShowPage() {
    // Rounds up: 13 records at 6 a page give (13 + 5) / 6 = 3. An empty list still counts as one
    // page, which keeps the clamp below valid.
    const int pages =
        std::max(1, (static_cast<int>(_records.size()) + kRowsPerPage - 1) / kRowsPerPage);
    _page = std::clamp(_page, 0, pages - 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The third page starts at record 12. The window needs kRowsPerPage rows: fewer would skip
        // records, more would repeat them on the next page.
        const size_t index = static_cast<size_t>(_page * kRowsPerPage) + i;
        const bool used = index < _records.size();
        if (rows[i].root) {
            rows[i].root->SetActive(used);
        }
        if (!used) {
            continue;
        }
        const Lines lines = LinesOf(_records[index]);
        const Color& color = lines.greyed ? kGreyedColor : kShownColor;
        SetText(rows[i].title, lines.title, color);
        SetText(rows[i].description, lines.description, color);
        SetText(rows[i].state, lines.state,
                lines.greyed ? kGreyedColor : Color{0.24f, 0.82f, 0.44f, 1});
    }
    if (pageText) {
        pageText->text = std::to_string(_page + 1) + " / " + std::to_string(pages);
    }
    if (previousPageButton) {
        previousPageButton->interactable = _page > 0;
    }
    if (nextPageButton) {
        nextPageButton->interactable = _page + 1 < pages;
    }
}

// The sum may run past either end; ShowPage pulls it back.
void AchievementsWindow::TurnPage(int delta) {
    _page += delta;
    ShowPage();
}

void AchievementsWindow::Close() {
    // Makes a reply still under way outdated.
    ++_request;
    UIManager::HideUI(Ref<GameUI>(this));
}

void AchievementsWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}

void AchievementsWindow::OnDestroy() {
    // Another window may have taken Instance since; its reference must stay.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

}  // namespace Brisko::GPG
