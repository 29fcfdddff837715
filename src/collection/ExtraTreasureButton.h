#pragma once
// The bonus-treasure offer on the game-over choices: a rewarded video for a certain chest.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameUIWindow;
enum class TempShowResult : int32_t;

/// Offered after a won game once the video is loaded and enough minutes have passed since the
/// last one; a video watched to the end opens a chest.
class ExtraTreasureButton final : public Component {
public:
    static constexpr std::string_view placementID = "Rewarded_TreasureChest";
    static constexpr std::string_view kNotCompletedText = "Bonus treasure video did not complete!";
    static constexpr std::string_view kUnableText = "Unable to show bonus treasure video!";
    static constexpr std::string_view kWatchedEvent = "Extra Treasure Video Watched";

    /// The window that carries the button (the game-over choices).
    Ref<GameUIWindow> parent;
    /// A load of the video is under way.
    bool loadingAd = false;

    /// Whether the video may be offered now.
    static bool CanShowVideo();
    /// Requests the video when it is neither loaded nor loading, then shows or hides the button.
    void ShowIfReady();
    /// The button: shows the video and handles how it ended.
    void ButtonClicked();

    void Awake() override;

private:
    void OnVideoResult(TempShowResult result);
    void SetChoicesInteractable(bool interactable);

    bool _showing = false;
};
