#pragma once
// Base of the components that put something in the scene's picture (cubes, sprites, particles).

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

/// Registers itself while enabled on an active object, so a frame visits only what is shown.
class Drawable : public Component {
public:
    enum class Kind { Cube, Sprite, Particles };

    ~Drawable() override;

    /// 0 to 31; a camera draws the layers set in its culling mask.
    int layer = 0;

    /// The enabled drawables of one kind (the order changes as they come and go).
    static const std::vector<Drawable*>& All(Kind kind);
    /// A number that grows with each enabling; it orders equal sorting keys.
    uint64_t enableSequence() const { return _sequence; }
    /// What it draws, which decides how the frame batches it.
    Kind kind() const { return _kind; }

protected:
    explicit Drawable(Kind kind) : _kind(kind) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    Kind _kind;
    size_t _index = 0;
    bool _registered = false;
    uint64_t _sequence = 0;
};
