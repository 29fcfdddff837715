/*
 * Keeps the current renderer in a slot that is filled on first use, and runs each frame as gather,
 * count, then draw through the backend's virtual functions.
 */
#include "platform/gfx/Renderer.h"

#include "platform/engine/ClassState.h"
#include "platform/gfx/FrameBuilder.h"
#include "platform/gfx/null/NullRenderer.h"

namespace {

std::shared_ptr<Renderer>& CurrentSlot() {
    static std::shared_ptr<Renderer> current;
    return current;
}

const ClassStateReset kReset{[] { CurrentSlot().reset(); }};

}  // namespace

Renderer& Renderer::Current() {
    auto& current = CurrentSlot();
    if (current == nullptr) {
        current = std::make_shared<NullRenderer>();
    }
    return *current;
}

void Renderer::SetCurrent(std::shared_ptr<Renderer> renderer) {
    CurrentSlot() = std::move(renderer);
}

void Renderer::SetTitle(const std::string& title) {
    // An unchanged title returns here, so setting the same text every frame does not reach the
    // backend.
    if (title == _title) {
        return;
    }
    _title = title;
    ApplyTitle(_title);
}

void Renderer::RenderFrame() {
    FrameBuilder::Build(_frame, screenSize(), _ui);
    ++_frameCount;
    Draw(_frame);
}
