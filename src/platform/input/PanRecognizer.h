#pragma once
// Recognises a drag of one pointer once it has travelled a minimum distance.

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/input/GestureRecognizer.h"

/// A pan: nothing is reported until the pointer has travelled `minimumDistanceCm` from where
/// it was pressed; then, once per frame in which it moved, `gestureRecognized` reports the
/// movement since the previous report (the first report covers everything since the press);
/// on release `gestureComplete` follows. The reported movements add up to the whole travel.
class PanRecognizer final : public GestureRecognizer {
public:
    enum class State { Idle, Possible, Recognized };

    explicit PanRecognizer(float minimumDistanceCm = 0.5f);

    /// The travel in centimetres before the pan starts (negative values count as 0).
    float minimumDistanceCm() const { return _minimumDistanceCm; }
    void SetMinimumDistanceCm(float centimetres);
    /// The same distance in window pixels at the screen's density.
    float MinimumDistancePixels() const;

    /// Idle, pressed but not yet a pan (Possible), or a pan in progress (Recognized).
    State state() const { return _state; }
    /// The movement in window pixels (y down) of the latest report; during `gestureComplete`
    /// it is still the last movement reported.
    Vector2 deltaTranslation() const { return _delta; }
    /// Where the followed pointer was pressed, and where it is now.
    Vector2 startPoint() const { return _start; }
    Vector2 currentPoint() const { return _current; }
    /// The followed pointer, or -1 when idle.
    int pointerId() const { return _pointerId; }

    /// Raised with this recogniser for each movement report.
    Event<PanRecognizer&> gestureRecognized;
    /// Raised with this recogniser when a recognised pan ends.
    Event<PanRecognizer&> gestureComplete;

    void HandlePointer(const PointerEvent& event, bool overUi) override;
    void EndFrame() override;
    void Reset() override;

private:
    void ReportMovement();

    float _minimumDistanceCm;
    State _state = State::Idle;
    int _pointerId = -1;
    Vector2 _start{0, 0};
    Vector2 _current{0, 0};
    Vector2 _lastReported{0, 0};
    Vector2 _delta{0, 0};
    bool _released = false;
};
