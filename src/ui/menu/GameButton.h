#pragma once
// Base of the buttons that start a game: the interstitial first, then the shape options.

#include <string>

#include "platform/engine/Routine.h"
#include "ui/UIButton.h"

/// A tap plays the click sound and asks for the between-games interstitial; once that is done
/// (shown or not) the start goes on through `StartGame`. Only one start runs at a time: from
/// the moment a start is confirmed until its game exists, further game-button taps are ignored.
class GameButton : public UIButton {
public:
    /// The pause between confirming a start and making the game, in seconds.
    static constexpr float kStartDelay = 0.25f;

    /// The pause of `kStartDelay`, taken once when the button is created.
    const WaitSeconds* wait = nullptr;

    /// On the game-over choices starts at once; elsewhere asks the shape options first.
    void StartGame();
    /// Asks the advert placement for its interstitial, then starts (the press once answered).
    void ShowAdThenStart();
    /// What the button starts once the start is confirmed.
    virtual void DoGameStartAction() = 0;

    /// True from a confirmed start until its game exists (or could not be made).
    static bool startInProgress();

    /// Marks a start as running for as long as it lives (a start routine holds one until it
    /// ends or is stopped).
    struct StartGuard {
        StartGuard();
        ~StartGuard();
        StartGuard(const StartGuard&) = delete;
        StartGuard& operator=(const StartGuard&) = delete;
    };

protected:
    void OnButtonClicked() override;
    void Awake() override;

    /// Whether the mode this button starts may be played as a sphere.
    virtual bool AllowSphere() const = 0;
    /// The asset name of the mode this button starts, for the options window's title (empty
    /// when the button does not know it).
    virtual std::string GameName() const { return {}; }
    /// True when the start was confirmed on the options window (not from the game-over
    /// choices, which keep the last shape options).
    bool optionsChosen() const { return _optionsChosen; }

private:
    bool _optionsChosen = false;
};
