// Feeds arbitrary bytes to the automation driver as a script and runs its frames (a bounded
// number per input): every line must be run or refused with a message, never crash, and the
// longest commands must not take memory for the frames they have not run yet.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputEvent.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr int kFrameBudget = 240;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::ResetAll();
    Log::ClearSinks();
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>());
    DriverHooks hooks;
    hooks.findElement = [](const std::string& name) { return UiAutomation::CentreOf(name); };
    hooks.listButtons = [] { return UiAutomation::InteractableNames(); };
    hooks.pressTargetAt = [](Vector2 at) { return UiAutomation::PressTargetAt(at); };
    std::ostringstream out;
    std::ostringstream err;
    {
        Driver driver(std::make_unique<std::istringstream>(
                          std::string(reinterpret_cast<const char*>(data), size)),
                      out, err, std::move(hooks), 1);
        for (int frame = 0; frame < kFrameBudget && driver.BeforeFrame(); ++frame) {
            Engine::RunFrame(Engine::kHeadlessFrameSeconds);
        }
        const int code = driver.exitCode();
        if (code != 0 && code != 1 && code != Driver::kUnreadableScript) {
            std::abort();
        }
        // A failed run always names the line that failed.
        if (code == 1 && err.str().rfind("script line ", 0) != 0) {
            std::abort();
        }
    }
    InputQueue::TakeAll();
    Engine::ResetAll();
    return 0;
}
