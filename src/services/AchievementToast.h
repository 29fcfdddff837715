#pragma once
// The short notice at the top of the screen when an achievement is unlocked.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class CanvasGroup;
class GameObject;
class Image;
struct Sprite;
class Text;
class Texture;

namespace Brisko::GPG {

class GameAchievement;

/// The order the notices are shown in: one at a time, each for kShowSeconds, never while a
/// question window is open (a notice cut by one starts again, whole, once it has closed).
class AchievementToastQueue {
public:
    static constexpr double kShowSeconds = 3.0;

    struct Entry {
        std::string title;
        std::shared_ptr<Texture> image;
        /// Numbers the notices in the order they came.
        uint64_t number = 0;
    };

    void Push(Entry entry);
    /// Advances to `now` (seconds); answers the notice to show now, or none.
    const Entry* Step(double now, bool questionShown);
    /// How long the current notice has been shown (0 when none).
    double shownFor(double now) const;
    size_t size() const { return _entries.size(); }

private:
    std::deque<Entry> _entries;
    std::optional<double> _shownSince;
    uint64_t _lastNumber = 0;
};

/// The notice's component, on its own canvas above every screen. It follows the unlocks the
/// service confirms.
class AchievementToast final : public Component {
public:
    static inline Ref<AchievementToast> Instance;
    /// The notice's caption.
    static constexpr const char* kCaption = "Achievement unlocked";

    Ref<GameObject> panel;
    Ref<CanvasGroup> group;
    Ref<Image> picture;
    Ref<Text> caption;
    Ref<Text> title;
    /// Shown when the achievement has no picture of its own.
    std::shared_ptr<Sprite> defaultPicture;

    /// Queues a notice for `achievement`.
    void Show(const GameAchievement& achievement);
    const AchievementToastQueue& queue() const { return _queue; }
    /// The title on screen now (empty when no notice is shown).
    std::string shownTitle() const;

    /// True while a window that asks the player something is open.
    static bool QuestionWindowShown();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Present(const AchievementToastQueue::Entry* entry, double now);

    AchievementToastQueue _queue;
    uint64_t _presented = 0;
    EventToken _unlocked;
};

}  // namespace Brisko::GPG
