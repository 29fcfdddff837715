#pragma once
// An RGBA8 image whose pixels the game can read and write; renderers upload it when it changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

/// CPU-side pixels plus a version that renderers compare to know when to upload again.
class Texture {
public:
    Texture(int width, int height, std::string name = {});

    /// Loads a PNG; null (with a logged error) when it cannot be read. A fast form beside it
    /// (name.rgba, written by the asset tools, no older than the PNG) is read instead without
    /// decoding; a damaged one is warned about and the PNG decoded.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    /// A texture whose picture lives on the GPU (the glyph pages): it is written in blocks
    /// (WriteBlock, Fill with clear) and keeps no CPU copy of itself, only the blocks written
    /// since a renderer last uploaded them. A reader sees those blocks on clear, which is the
    /// whole picture until it is first drawn (headless runs and tests never draw it); any
    /// other write makes it an ordinary texture with a CPU copy from then on.
    static std::shared_ptr<Texture> Streamed(int width, int height, std::string name = {});
    /// Writes a block of RGBA bytes, `width * 4` a row from its top (clipped to the texture).
    void WriteBlock(int x, int y, int width, int height, const uint8_t* rgba);
    /// Writes the pixels as a PNG; false (with a logged error) when the file cannot be written.
    bool SavePng(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }

    /// The colour of one pixel; row 0 is the top row. Outside the image: clear.
    Color GetPixel(int x, int y) const;
    /// Sets one pixel (ignored outside the image).
    void SetPixel(int x, int y, const Color& color);
    /// Copies a block of `other` (top-left origin) to (x, y) of this texture. The block is
    /// clipped to both textures; what falls outside is left alone.
    void CopyFrom(const Texture& other, int srcX, int srcY, int width, int height, int x, int y);
    /// The colours of a block, row by row from its top; pixels outside read as clear.
    std::vector<Color> GetPixels(int x, int y, int width, int height) const;
    /// Writes a block of colours given row by row from its top (clipped to the texture).
    void SetPixels(int x, int y, int width, int height, const std::vector<Color>& colors);
    /// Sets every pixel to one colour.
    void Fill(const Color& color);
    const std::vector<uint8_t>& pixels() const { return Pixels(); }
    /// The raw bytes to change in place; counts as a change.
    std::vector<uint8_t>& MutablePixels();
    /// Marks the pixels as changed (done by every mutating call).
    void Touch() { ++_version; }
    uint64_t version() const { return _version; }

    /// For renderers of a streamed texture: what changed since the last upload. When
    /// clearPending() the GPU copy is cleared before the blocks are written on top.
    struct PendingBlock {
        int x, y, width, height;
        const uint8_t* rgba;  // width * 4 bytes a row
    };
    bool streamed() const { return _streamed; }
    bool clearPending() const { return _clearPending; }
    size_t pendingBlockCount() const { return _blocks.size(); }
    PendingBlock pendingBlock(size_t index) const;
    /// The renderer has the pending changes on the GPU: they are let go.
    void PendingUploaded();
    /// The GPU copy of a streamed texture was lost with its context (a window closed): what
    /// was uploaded cannot be sent again, so its writer must write it over (after a clear).
    void GpuCopyLost() { _gpuCopyLost = _streamed; }
    bool gpuCopyLost() const { return _gpuCopyLost; }

    /// Smooth (bilinear) or nearest sampling when drawn.
    bool smooth = true;
    /// Repeat instead of clamping at the edges.
    bool repeat = false;
    /// Build smaller copies for drawing it far away (smoother when minified).
    bool mipmaps = false;
    /// Only drawn: once a renderer has it on the GPU its CPU copy is let go, and read again
    /// from its file should a reader ask. Only a picture loaded from its fast form and not
    /// changed since lets its copy go; any other keeps it.
    bool releaseWhenUploaded = false;
    /// For renderers: the pixels are on the GPU as they are now.
    void PixelsUploaded();
    /// For renderers of a picture that lets its CPU copy go once uploaded and has not read it
    /// yet: reads its fast form a band of rows at a time into one small buffer and gives each
    /// band to `upload` (its first row, its rows, `width() * 4` bytes a row), so the whole
    /// picture is never held on the CPU. False when the picture is not such a one, or when its
    /// file cannot be read whole any more (bands may have been given by then); the renderer
    /// then uploads pixels() as for any other.
    bool ReadInBands(const std::function<void(int y, int rows, const uint8_t* rgba)>& upload) const;

private:
    /// A texture without pixels yet when `pixels` is false (they are read on first use).
    Texture(int width, int height, std::string name, bool pixels);
    /// The picture from its uncompressed form beside `pngPath`, its pixels still to be read;
    /// null when there is none usable.
    static std::shared_ptr<Texture> LoadFastForm(const std::string& pngPath);
    static std::shared_ptr<Texture> DecodePng(const std::string& path);
    /// Reads the pixels of a texture loaded from a fast form (the PNG when that fails).
    void LoadDeferredPixels() const;
    /// A streamed texture's pending blocks on clear, kept in `_pixels` until the next write.
    void ComposeSnapshot() const;
    const std::vector<uint8_t>& Pixels() const {
        if (!_deferredFrom.empty()) {
            LoadDeferredPixels();
        }
        if (_streamed && !_snapshotValid) {
            ComposeSnapshot();
        }
        return _pixels;
    }
    std::vector<uint8_t>& Pixels() {
        if (!_deferredFrom.empty()) {
            LoadDeferredPixels();
        }
        if (_streamed) {
            StopStreaming();
        }
        return _pixels;
    }
    /// Turns a streamed texture into an ordinary one holding its pending blocks.
    void StopStreaming();

    int _width;
    int _height;
    std::string _name;
    // width * height * 4, top row first; empty while `_deferredFrom` names the file to read.
    mutable std::vector<uint8_t> _pixels;
    mutable std::string _deferredFrom;
    // The fast form the pixels were read from, and the version they had then.
    mutable std::string _reloadFrom;
    mutable uint64_t _loadedVersion = 0;
    uint64_t _version = 1;
    struct Block {
        int x, y, width, height;
        size_t offset;  // into _blockBytes
    };
    bool _streamed = false;
    bool _clearPending = false;
    bool _gpuCopyLost = false;
    std::vector<Block> _blocks;
    std::vector<uint8_t> _blockBytes;
    mutable bool _snapshotValid = false;
};

/// A rectangle of a texture drawn as a picture, with optional 9-slice borders.
struct Sprite {
    std::shared_ptr<Texture> texture;
    /// The sprite's rectangle in texture pixels, top-left origin: x, y, width, height.
    Vector4 rect{0, 0, 0, 0};
    /// 9-slice borders in texture pixels: left, bottom, right, top (all 0: not sliced).
    Vector4 border{0, 0, 0, 0};
    /// Pivot within the rect, 0..1 from its lower-left corner (0.5, 0.5 is the centre).
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit when drawn in the scene (sprite renderers).
    float pixelsPerUnit = 100;
    std::string name;

    /// A sprite covering a whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               std::string name = {});
    bool IsSliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};
