#pragma once
// Frame stepping and a scene object for the tween tests.

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tweentest {

constexpr double kFrame = 1.0 / 60.0;
/// Tolerance for values part-way through a tween (frame times are floats).
constexpr float kNear = 1e-5f;

inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::RunFrame(kFrame);
    }
}

}  // namespace tweentest
