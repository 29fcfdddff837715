#pragma once
// The service's leaderboard screens, drawn by the game: every board by name, and one board with
// its all-time and weekly top entries and the player's own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "services/LeaderboardInfo.h"
#include "ui/GameUIWindow.h"

class Button;
class GameObject;
class Image;
class Text;
class Texture;
class Toggle;
struct Sprite;

namespace Brisko::GPG {

/// One window with two pages: the list of boards (a page at a time) and one board. Esc and the back
/// button go from a board to the list it was opened from, else close.
class LeaderboardsWindow final : public GameUIWindow {
public:
    static inline Ref<LeaderboardsWindow> Instance;

    static constexpr int kBoardsPerPage = 7;
    /// Top entries shown on a board; the player's own comes below them.
    static constexpr int kTopRows = 5;
    /// Other players' names are cut to this many bytes.
    static constexpr size_t kMaxNameBytes = 24;
    /// Larger pictures are replaced by the generated one.
    static constexpr int kMaxPictureSide = 256;

    /// One line of a board.
    struct Row {
        Ref<GameObject> root;
        Ref<Text> rank;
        Ref<Image> picture;
        Ref<Text> name;
        Ref<Text> score;
    };

    /// The modes in the order the menus show them: the list starts with their boards, each
    /// mode's cube, fixed cube, sphere and fixed sphere board, then the other boards follow in
    /// catalogue order. Empty: catalogue order throughout.
    std::vector<std::shared_ptr<GameType>> modes;

    Ref<GameObject> listPage;
    std::vector<Ref<Button>> boardButtons;
    std::vector<Ref<Text>> boardLabels;
    Ref<Text> pageText;
    Ref<Button> previousPageButton;
    Ref<Button> nextPageButton;

    Ref<GameObject> boardPage;
    Ref<Text> boardTitle;
    Ref<Toggle> allTimeTab;
    Ref<Toggle> weeklyTab;
    /// kTopRows rows, then the player's own.
    std::vector<Row> rows;
    Ref<Text> statusText;

    /// Opens the list of every board.
    void ShowAll();
    /// Opens one board on its all-time tab.
    void ShowBoard(const std::string& leaderboardID);
    /// Shows the board `index` of the list's current page.
    void OpenListed(int index);
    /// Switches the board between all-time and this week.
    void SelectWeekly(bool weekly);
    /// Moves the list on (+1) or back (-1) a page.
    void TurnPage(int delta);
    /// From a board back to the list it came from; otherwise closes.
    void Back();
    void Close();

    const std::string& boardId() const { return _board; }
    bool showsBoard() const;
    bool weekly() const { return _weekly; }
    int page() const { return _page; }

    /// The boards as the list shows them: those of `modes`, mode by mode, then the rest of
    /// `boards` in their order; each board once.
    static std::vector<const LeaderboardInfo*> ListOrder(
        const std::vector<LeaderboardInfo>& boards,
        const std::vector<std::shared_ptr<GameType>>& modes);

    /// A player's name as shown: plain text, no line breaks, at most kMaxNameBytes.
    static std::string DisplayName(const std::string& name);
    /// The picture to show for a player: theirs, or the one made from their name when it is
    /// missing or too large.
    static std::shared_ptr<Sprite> PictureFor(const std::shared_ptr<Texture>& image,
                                              const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void ShowListPage();
    void LoadBoard();
    /// The catalogue's boards in list order.
    std::vector<const LeaderboardInfo*> Listed() const;

    std::string _board;
    bool _weekly = false;
    bool _fromList = false;
    int _page = 0;
    /// The list captions' sizes as built; a fitted name shrinks from these.
    std::vector<float> _labelSizes;

    static constexpr float kMinLabelSize = 16;
    /// Bumped by every load, so an answer for a board or tab no longer shown is dropped.
    uint64_t _request = 0;
};

}  // namespace Brisko::GPG
