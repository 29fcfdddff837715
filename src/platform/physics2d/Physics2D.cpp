/*
 * Forwards class-wide calls to the physics world, converting gravity between world units and
 * metres. The gravity calls create the world when there is none. The counters look at the existing
 * world and give 0 without one, so reading a count does not create a world as a side effect.
 */
#include "platform/physics2d/Physics2D.h"

#include "platform/physics2d/Physics2DWorld.h"

Vector2 Physics2D::gravity() {
    return Physics2DWorld::ToUnits(Physics2DWorld::Get().world().GetGravity());
}

void Physics2D::SetGravity(const Vector2& gravity) {
    Physics2DWorld::Get().world().SetGravity(Physics2DWorld::ToMeters(gravity));
}

int Physics2D::bodyCount() {
    const Physics2DWorld* world = Physics2DWorld::Existing();
    return world != nullptr ? world->bodyCount() : 0;
}

int Physics2D::enabledBodyCount() {
    const Physics2DWorld* world = Physics2DWorld::Existing();
    return world != nullptr ? world->enabledBodyCount() : 0;
}

int64_t Physics2D::stepCount() {
    const Physics2DWorld* world = Physics2DWorld::Existing();
    return world != nullptr ? world->stepCount() : 0;
}

int64_t Physics2D::triggerReportCount() {
    const Physics2DWorld* world = Physics2DWorld::Existing();
    return world != nullptr ? world->triggerReportCount() : 0;
}
