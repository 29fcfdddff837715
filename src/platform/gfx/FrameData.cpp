/*
 * Boils a gathered frame down to one 64-bit number, so frames can be compared without keeping
 * both. Hasher folds values in one after another, which makes their order count; ContentHash feeds
 * it passes, batches, instances and interface quads in turn. Materials and textures enter by
 * address plus state read from them.
 */
#include "platform/gfx/FrameData.h"

#include <cstring>

namespace {

// FNV-1a over 64-bit words: fast enough for a few thousand instances a frame, and any change
// of a matrix, colour, texture or quad changes it.
class Hasher {
public:
    // Takes 8 bytes at a time, then the rest padded with zeros: 12 bytes make one full word and a
    // 4-byte tail. The size is mixed in with the tail to help tell runs of zeros of different
    // lengths apart.
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, bytes + i, size - i);
        Mix(tail ^ size);
    }
    template <class T>
    void Value(const T& value) {
        // Raw bytes are hashed, so T must have no padding, whose content is unspecified; passes,
        // batches and quads are therefore fed in field by field.
        Bytes(&value, sizeof(value));
    }
    void Texture(const std::shared_ptr<::Texture>& texture) {
        Value(reinterpret_cast<uintptr_t>(texture.get()));
        if (texture != nullptr) {
            Value(texture->version());
            Value(texture->smooth);
            Value(texture->repeat);
            Value(texture->mipmaps);
        }
    }
    uint64_t result() const { return _hash; }

private:
    void Mix(uint64_t word) {
        _hash ^= word;
        _hash *= 0x100000001b3ull;
    }
    uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t FrameData::ContentHash() const {
    Hasher h;
    h.Value(screenSize);
    h.Value(emptyColor);
    for (const auto& pass : passes) {
        h.Value(pass.viewProjection);
        h.Value(pass.clearFlags);
        h.Value(pass.backgroundColor);
        h.Value(pass.batchCount);
    }
    for (const auto& batch : batches) {
        h.Value(batch.mesh);
        h.Value(batch.depthWrite);
        h.Value(batch.translucent);
        h.Value(batch.instanceCount);
        h.Value(reinterpret_cast<uintptr_t>(batch.material.get()));
        h.Value(batch.material->color);
        h.Value(batch.material->greyscale);
        h.Value(batch.material->lit);
        h.Texture(batch.texture);
    }
    if (!instances.empty()) {
        h.Bytes(instances.data(), instances.size() * sizeof(DrawInstance));
    }
    for (const auto& quad : uiQuads) {
        h.Value(quad.corners);
        h.Value(quad.uv);
        h.Value(quad.color);
        h.Value(quad.greyscale);
        h.Value(quad.clip);
        h.Texture(quad.texture);
    }
    return h.result();
}
