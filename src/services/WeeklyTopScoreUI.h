#pragma once
// The main menu's panel of the week's leaders: the board's name, the leader's picture, name and
// score, a spinner while a refresh the player asked for is pending, and the group tabs.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class CanvasGroup;
class GameObject;
class Image;
class Text;
class ToggleGroup;
struct Sprite;

namespace Brisko::GPG {

struct WeeklyTopScore;

/// The panel's display parts; any may be absent.
struct WeeklyScoreUIElements {
    Ref<Image> profileImage;
    Ref<Text> leaderboardNameText;
    Ref<Text> profileNameText;
    Ref<Text> scoreText;
};

/// Visible only while signed in. Shows what the weekly scheduler announces.
class WeeklyTopScoreUI final : public Component {
public:
    static constexpr const char* kWaitingText = "Waiting for weekly scores...";
    /// A spinner that no answer stops is hidden after this many seconds.
    static constexpr double kSpinnerTimeOut = 20;
    /// Turn of the spinner, degrees per second (clockwise); it stands still under reduced
    /// motion.
    static constexpr float kSpinnerSpeed = 270;

    /// The panel in the scene, if any (for the driver).
    static inline Ref<WeeklyTopScoreUI> Instance;

    WeeklyScoreUIElements uiElements;
    /// Shown while no leader is known.
    std::shared_ptr<Sprite> emptyProfileImage;
    Ref<GameObject> spinner;
    Ref<ToggleGroup> toggleGroup;

    /// Shows the spinner and asks the scheduler for the next board now.
    void ForceUpdate();
    /// The tabs: a tab switched on selects its group and refreshes; one switched off does
    /// nothing.
    void DisplayAllScores(bool on);
    void DisplayCubeScores(bool on);
    void DisplaySphereScores(bool on);
    void DisplayMiscScores(bool on);

    /// What the panel shows (empty texts while waiting).
    std::string boardText() const;
    std::string playerText() const;
    std::string scoreValueText() const;
    bool visible() const;
    bool spinnerShown() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowWaitingMessage();
    void Show(const WeeklyTopScore& result);
    void SetVisible(bool shown);
    void HideSpinner();

    Ref<CanvasGroup> _group;
    EventSubscription<const WeeklyTopScore&> _retrieved;
    EventSubscription<bool> _authenticated;
    RoutineHandle _spinnerCancel;
    /// The authored sizes the board and player names shrink from to fit one line.
    float _boardTextSize = 0;
    float _nameTextSize = 0;
};

}  // namespace Brisko::GPG
