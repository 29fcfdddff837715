#include "platform/gfx/null/NullRenderer.h"

#include "platform/engine/Log.h"

bool NullRenderer::Screenshot(const std::string& path) {
    Log::Error("Cannot write the screenshot \"" + path +
               "\": there is no window (headless runs draw nothing)");
    return false;
}

void NullRenderer::Draw(const FrameData& frame) {
    _recorded = frame.stats;  // assigned over the last one, so its lists keep their room
}
