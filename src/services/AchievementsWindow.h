#pragma once
// The service's achievements screen, drawn by the game: every achievement with its title,
// description, state and steps, a page at a time.

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/playgames/PlayGamesTypes.h"
#include "ui/GameUIWindow.h"

class Button;
class GameObject;
class Text;

namespace Brisko::GPG {

/// Locked achievements are greyed; hidden ones show only "Hidden". Esc and the close button
/// close it.
class AchievementsWindow final : public GameUIWindow {
public:
    static inline Ref<AchievementsWindow> Instance;
    static constexpr int kRowsPerPage = 6;

    struct Row {
        Ref<GameObject> root;
        Ref<Text> title;
        Ref<Text> description;
        Ref<Text> state;
    };

    std::vector<Row> rows;
    Ref<Text> pageText;
    Ref<Text> statusText;
    Ref<Button> previousPageButton;
    Ref<Button> nextPageButton;

    /// Loads the signed-in player's achievements and opens the first page.
    void Show();
    void TurnPage(int delta);
    void Close();

    /// The lines one achievement is shown with: title, description, state.
    struct Lines {
        std::string title;
        std::string description;
        std::string state;
        bool greyed = false;
    };
    static Lines LinesOf(const playgames::AchievementRecord& record);
    const std::vector<playgames::AchievementRecord>& records() const { return _records; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPage();

    std::vector<playgames::AchievementRecord> _records;
    int _page = 0;
    uint64_t _request = 0;
};

}  // namespace Brisko::GPG
