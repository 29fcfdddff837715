#pragma once
// The touch-gesture service: recognisers registered here watch every pointer each frame.

#include <memory>
#include <vector>

#include "platform/input/GestureRecognizer.h"
#include "platform/input/PointerEvent.h"

/// Class-wide list of gesture recognisers.
class TouchGestures {
public:
    /// Screen density used when the display does not report one.
    static constexpr float kDefaultDpi = 96;

    /// Starts feeding `recognizer` from the next pointer event on (a second add changes
    /// nothing). Installs the input work when it is not yet part of the frame loop.
    static void AddRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    /// Stops feeding it; a gesture in progress ends without a report.
    static void RemoveRecognizer(const GestureRecognizer& recognizer);
    /// Removes every recogniser.
    static void RemoveAllRecognizers();
    /// How many recognisers are registered.
    static int recognizerCount();
    static bool HasRecognizer(const GestureRecognizer& recognizer);

    /// Pixels per centimetre at the screen's density (96 dpi when unknown).
    static float ScreenPixelsPerCm();

    /// Feeds one pointer event to every recogniser (the pointer router does this).
    static void HandlePointer(const PointerEvent& event, bool overUi);
    /// Lets every recogniser send its per-frame report.
    static void EndFrame();
};
