#include "platform/gfx/gl/GlTextureCache.h"

#include <algorithm>
#include <vector>

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : _entries) {
        if (auto texture = entry.owner.lock()) {
            texture->GpuCopyLost();
        }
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

namespace {

// Clears a streamed texture's GPU copy a band of rows at a time from one small zeroed buffer,
// so no picture-sized block of zeros is made on the CPU.
void ClearRows(int width, int height) {
    constexpr size_t kBandBytes = 64 * 1024;
    static const std::vector<uint8_t> zeros(kBandBytes, 0);
    const int bandRows =
        std::max(1, static_cast<int>(kBandBytes / (static_cast<size_t>(width) * 4)));
    for (int y = 0; y < height; y += bandRows) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(bandRows, height - y), GL_RGBA,
                        GL_UNSIGNED_BYTE, zeros.data());
    }
}

// A streamed texture keeps no CPU copy: only its blocks written since the last upload go up.
void UploadStreamed(Texture& texture, bool fresh) {
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    if (fresh || texture.clearPending()) {
        ClearRows(texture.width(), texture.height());
    }
    for (size_t i = 0; i < texture.pendingBlockCount(); ++i) {
        const Texture::PendingBlock block = texture.pendingBlock(i);
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, block.rgba);
    }
    texture.PendingUploaded();
}

// Uploads a picture that keeps no CPU copy straight from its file, a band of rows at a time;
// false when it cannot go up that way.
bool UploadInBands(const Texture& texture, bool allocate) {
    return texture.ReadInBands([&texture, allocate](int y, int rows, const uint8_t* rgba) {
        if (allocate && y == 0) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, texture.width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba);
    });
}

}  // namespace

void GlTextureCache::Upload(Entry& entry, Texture& texture, bool fresh) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture coordinate v = 0 is the picture's top.
    const bool resized = entry.width != texture.width() || entry.height != texture.height();
    if (texture.streamed()) {
        UploadStreamed(texture, fresh || resized);
    } else if (UploadInBands(texture, fresh || resized)) {
        // A picture that keeps no CPU copy goes up from its file without ever having one.
    } else if (fresh || resized) {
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
    texture.PixelsUploaded();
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
