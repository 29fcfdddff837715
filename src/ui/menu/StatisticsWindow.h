#pragma once
// The statistics window of the main menu: one mode at a time, for the shape and rotation
// chosen on it, read from the stored statistics each time it changes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/StatisticsRecord.h"
#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class GameType;
class Text;
class Toggle;

/// Arrows step through `modes`; the shape and rotation toggles pick the variant. Esc and the
/// close button close it.
class StatisticsWindow final : public GameUIWindow {
public:
    static inline Ref<StatisticsWindow> Instance;

    /// The modes in the order the arrows walk them.
    std::vector<std::shared_ptr<GameType>> modes;
    Ref<Text> modeText;
    Ref<Toggle> sphereToggle;
    Ref<Toggle> fixedToggle;
    /// One caption and one value text per line of `Lines`, in that order.
    std::vector<Ref<Text>> captionTexts;
    std::vector<Ref<Text>> valueTexts;

    /// The captions of the lines, in order (points modes name a score, timed ones a time).
    static std::vector<std::string> Captions(bool timed);
    /// The shown lines: caption and value; "-" where a value does not exist yet.
    static std::vector<std::pair<std::string, std::string>> Lines(const StatisticsRecord& record,
                                                                  bool timed);
    /// A time in milliseconds as minutes, seconds and milliseconds ("1:05.250").
    static std::string TimeText(int64_t milliseconds);

    /// Opens the window on the first mode, cube, free rotation.
    void Show();
    /// Steps `delta` modes on (wrapping round).
    void TurnMode(int delta);
    /// Shows the statistics of the current mode for the toggles' shape and rotation.
    void Refresh();
    void Close();
    /// The mode shown, or null.
    std::shared_ptr<GameType> shownMode() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    size_t _mode = 0;
};
