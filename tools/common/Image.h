#pragma once
// A floating-point RGBA picture that the painters draw into and that is saved as PNG.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

/// A colour with straight (not premultiplied) alpha, components 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

/// A picture of `Width()` × `Height()` pixels, row 0 at the top.
class Image {
public:
    Image(int width, int height);

    /// The width in pixels.
    int Width() const { return _width; }
    /// The height in pixels.
    int Height() const { return _height; }
    /// The pixel at (x, y).
    Rgba& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Rgba& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }

    /// Puts `color` over the pixel with its alpha times `coverage`.
    void BlendOver(int x, int y, const Rgba& color, float coverage);
    /// Adds `color` times its alpha and `coverage` to the pixel (light, glows).
    void BlendAdd(int x, int y, const Rgba& color, float coverage);
    /// Copies `source` with its top-left corner at (x, y).
    void Paste(const Image& source, int x, int y);
    /// The picture as 8-bit RGBA bytes, top row first.
    std::vector<uint8_t> ToBytes() const;
    /// Saves the picture as a PNG file, creating folders.
    void SavePng(const std::filesystem::path& path) const;
    /// Saves the picture uncompressed, for the game to load without decoding: the 8 bytes
    /// "LUSTRGBA", the width and the height as 32-bit little-endian numbers, then the RGBA
    /// bytes, top row first. Creates folders.
    void SaveRaw(const std::filesystem::path& path) const;

private:
    int _width;
    int _height;
    std::vector<Rgba> _pixels;
};

}  // namespace tools
