#include "platform/gfx/null/NullRenderer.h"

#include "platform/engine/Log.h"

bool NullRenderer::Screenshot(const std::string& path) {
    Log::Error("Cannot write the screenshot \"" + path +
               "\": there is no window (headless runs draw nothing)");
    return false;
}

void NullRenderer::Draw(const FrameData& /*frame*/) {
    // Nothing to draw: the counts of the frame are the gathered frame's own (lastFrameStats).
}
