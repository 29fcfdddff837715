#pragma once
// The GPU copies of the game's textures, uploaded on first use and again after each change.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/gfx/Texture.h"

/// Needs a current context for its whole life. Entries whose texture is gone are freed by Prune.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// Makes the plain white texture that stands in for "no texture".
    void Init();
    /// The GL name of a texture's current pixels (white for null), uploading when needed.
    GLuint Get(const std::shared_ptr<Texture>& texture);
    /// Frees the copies of textures nobody holds any more.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool smooth = true;
        bool repeat = false;
        bool mipmaps = false;
    };
    void Upload(Entry& entry, Texture& texture, bool fresh);

    GLuint _white = 0;
    std::unordered_map<const Texture*, Entry> _entries;
};
