#pragma once
// Shows a floating "x Combo!" text each time a points game announces a combo.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ComboText;
struct Prefab;

/// The one manager, made at application start: it keeps a pool of combo texts made from the
/// "ComboTextPrefab" template and plays one per combo while it is enabled.
class ComboTextManager : public Component {
public:
    /// Texts made when the manager starts.
    static constexpr int kInitialPoolSize = 10;
    /// Seconds a text floats.
    static constexpr float kAnimationDuration = 1.5f;
    /// Units of the manager's canvas across a square window (the mean of the sides otherwise).
    static constexpr float kStageUnits = 30;
    /// The manager's canvas lies over the block and beneath the in-game interface.
    static constexpr int kStageSortingOrder = 0;

    /// The manager, or null before it is made.
    static ComboTextManager* Instance() { return _instance.Get(); }
    /// The pooled texts, active or not.
    static const std::vector<Ref<ComboText>>& pool() { return _pool; }

    /// Makes the object "ComboTextManager" with the manager on it, on a canvas of its own.
    static ComboTextManager& CreateManager();
    /// The template read from the "ComboTextPrefab" record, or null when it cannot be read.
    static std::shared_ptr<const Prefab> LoadTemplate();

    /// Becomes `Instance`, loads the template and fills the pool.
    void Awake() override;
    /// Listens to the combos.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;
    /// Forgets the manager and the pool (their objects go with the scene).
    static void ResetClassState() {
        _instance.Reset();
        _pool.clear();
    }
    /// Floats "`count` x Combo!" and plays the combo sound.
    void ShowCombo(int32_t count);
    /// Floats "-`points`" in red from where the world point `at` appears on the screen (the
    /// centre of the view when no camera shows it): points a tap has just cost.
    void ShowPenalty(int64_t points, const Vector3& at);

private:
    ComboText* MakeText();
    ComboText* FreeText();

    static inline Ref<ComboTextManager> _instance;
    static inline std::vector<Ref<ComboText>> _pool;
    std::shared_ptr<const Prefab> _template;
    /// Reused for every message so a combo builds no new buffer.
    std::string _builder;
    EventToken _comboToken;
};
