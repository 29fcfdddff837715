#pragma once
// Keeps the memory of ended routines' coroutine frames for the next routines of a like size,
// so a game that starts routines every frame (an explosion's timer, a sound's return to its
// pool) stops going to the heap once it has run as many at once as it ever does.

#include <cstddef>

namespace RoutineFramePool {

/// Memory for a coroutine frame of `size` bytes: a kept block of its size class, else a new one.
void* Allocate(std::size_t size);
/// Gives back a frame from Allocate with the same `size`; it is kept for a later frame.
void Free(void* frame, std::size_t size) noexcept;
/// How many blocks are kept for reuse on this thread (for tests).
std::size_t KeptBlocks();

}  // namespace RoutineFramePool
