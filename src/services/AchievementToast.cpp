#include "services/AchievementToast.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gfx/Texture.h"
#include "services/GPGAchievementManager.h"
#include "ui/GameUI.h"
#include "ui/IYesNoUIWindow.h"
#include "ui/UIManager.h"

namespace Brisko::GPG {

namespace {

const ClassStateReset kResetInstance{[] { AchievementToast::Instance.Reset(); }};

/// Seconds a notice takes to fade in and out.
constexpr double kFadeSeconds = 0.25;

}  // namespace

void AchievementToastQueue::Push(Entry entry) {
    entry.number = ++_lastNumber;
    _entries.push_back(std::move(entry));
}

const AchievementToastQueue::Entry* AchievementToastQueue::Step(double now, bool questionShown) {
    if (questionShown) {
        // The notice on screen gives way and comes back whole once the question is answered.
        _shownSince.reset();
        return nullptr;
    }
    if (_shownSince && now - *_shownSince >= kShowSeconds - Time::kWaitEpsilon) {
        _entries.pop_front();
        _shownSince.reset();
    }
    if (_entries.empty()) {
        return nullptr;
    }
    if (!_shownSince) {
        _shownSince = now;
    }
    return &_entries.front();
}

double AchievementToastQueue::shownFor(double now) const {
    return _shownSince ? now - *_shownSince : 0;
}

bool AchievementToast::QuestionWindowShown() {
    for (const Ref<GameUI>& ui : UIManager::UIsList()) {
        if (ui && ui->isShown() && dynamic_cast<const IYesNoUIWindow*>(ui.Get()) != nullptr) {
            return true;
        }
    }
    return false;
}

void AchievementToast::Show(const GameAchievement& achievement) {
    _queue.Push(
        {achievement.title.empty() ? achievement.id : achievement.title, achievement.image(), 0});
}

std::string AchievementToast::shownTitle() const {
    return _presented != 0 && title ? title->text : std::string();
}

void AchievementToast::Awake() {
    Instance = this;
    _unlocked = GPGAchievementManager::AchievementUnlocked.Subscribe(
        [this](const GameAchievement& achievement) { Show(achievement); });
    Present(nullptr, 0);
}

void AchievementToast::OnDestroy() {
    GPGAchievementManager::AchievementUnlocked.Unsubscribe(_unlocked);
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void AchievementToast::Update() {
    // Real time: a paused game still lets the notice go.
    const double now = Time::unscaledTimeAsDouble();
    Present(_queue.Step(now, QuestionWindowShown()), now);
}

void AchievementToast::Present(const AchievementToastQueue::Entry* entry, double now) {
    if (entry == nullptr) {
        _presented = 0;
        if (panel && panel->activeSelf()) {
            panel->SetActive(false);
        }
        return;
    }
    if (entry->number != _presented) {
        _presented = entry->number;
        if (title) {
            title->text = entry->title;
        }
        if (caption) {
            caption->text = kCaption;
        }
        if (picture) {
            picture->sprite =
                entry->image ? Sprite::FromTexture(entry->image, "achievement") : defaultPicture;
        }
        if (panel) {
            panel->SetActive(true);
        }
    }
    const double shown = _queue.shownFor(now);
    const double left = AchievementToastQueue::kShowSeconds - shown;
    if (group) {
        group->alpha =
            static_cast<float>(std::clamp(std::min(shown, left) / kFadeSeconds, 0.0, 1.0));
    }
    // Fading, the notice changes every frame; between the fades it stands still, and the frame
    // that starts the fade out is asked for, so a sleeping loop begins it (and ends the notice)
    // on time.
    FrameDemand::Within(shown < kFadeSeconds ? 0.0 : left - kFadeSeconds);
}

}  // namespace Brisko::GPG
