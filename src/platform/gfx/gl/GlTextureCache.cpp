#include "platform/gfx/gl/GlTextureCache.h"

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : _entries) {
        glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &_white);
}

void GlTextureCache::Init() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlTextureCache::Upload(Entry& entry, const Texture& texture, bool fresh) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture coordinate v = 0 is the picture's top.
    if (fresh || entry.width != texture.width() || entry.height != texture.height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture.pixels().data());
    }
    GLint mag = texture.smooth ? GL_LINEAR : GL_NEAREST;
    GLint min = texture.mipmaps
                    ? (texture.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                    : mag;
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    entry.version = texture.version();
    entry.width = texture.width();
    entry.height = texture.height();
    entry.smooth = texture.smooth;
    entry.repeat = texture.repeat;
    entry.mipmaps = texture.mipmaps;
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (texture == nullptr) {
        return _white;
    }
    auto [found, added] = _entries.try_emplace(texture.get());
    Entry& entry = found->second;
    // An expired owner means a new texture now lives at the old one's address.
    bool fresh = added || entry.owner.expired();
    if (fresh) {
        if (entry.id == 0) {
            glGenTextures(1, &entry.id);
        }
        entry.owner = texture;
        Upload(entry, *texture, true);
    } else if (entry.version != texture->version() || entry.smooth != texture->smooth ||
               entry.repeat != texture->repeat || entry.mipmaps != texture->mipmaps) {
        Upload(entry, *texture, false);
    }
    return entry.id;
}

void GlTextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
