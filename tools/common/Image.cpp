/*
 * Blends colours into a grid of floating-point pixels and writes the result as 8-bit RGBA. Both
 * blends scale the colour's alpha by the coverage and divide by the new alpha to keep the stored
 * colour straight. They expect x and y inside the picture; only pasting clips. The two save
 * methods share one conversion to bytes and differ in the container around it.
 */
#include "common/Image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include <stb/stb_image_write.h>

#include "common/ToolInput.h"

namespace tools {

Image::Image(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height) {}

// Weights each colour by its alpha, then divides by the combined alpha. Alpha 0.5 over a pixel of
// alpha 0.5 gives 0.75, and red 1 over red 0 gives 0.5 / 0.75, about 0.67.
void Image::BlendOver(int x, int y, const Rgba& color, float coverage) {
    float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) {
        return;
    }
    Rgba& dst = At(x, y);
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) {
        dst = {};
        return;
    }
    dst.r = (color.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (color.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (color.b * a + dst.b * dst.a * (1 - a)) / outA;
    // Stored last, because the three colour lines need the old alpha.
    dst.a = outA;
}

void Image::BlendAdd(int x, int y, const Rgba& color, float coverage) {
    float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) {
        return;
    }
    Rgba& dst = At(x, y);
    // Light adds to what is there and makes transparent pixels as opaque as the light.
    float outA = std::max(dst.a, a);
    // Rescales the old colour so its alpha-weighted strength survives the new alpha: going from
    // 0.25 to 0.5, it is halved.
    float keep = outA > 0 ? dst.a / outA : 0;
    dst.r = std::min(1.0f, dst.r * keep + color.r * a / outA);
    dst.g = std::min(1.0f, dst.g * keep + color.g * a / outA);
    dst.b = std::min(1.0f, dst.b * keep + color.b * a / outA);
    dst.a = outA;
}

void Image::Paste(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        for (int sx = 0; sx < source.Width(); ++sx) {
            int dx = x + sx, dy = y + sy;
            // Cuts off whatever hangs over an edge, including at a negative x or y. Pixels are
            // replaced, alpha included, not blended.
            if (dx >= 0 && dy >= 0 && dx < _width && dy < _height) {
                At(dx, dy) = source.At(sx, sy);
            }
        }
    }
}

std::vector<uint8_t> Image::ToBytes() const {
    std::vector<uint8_t> bytes(_pixels.size() * 4);
    auto to8 = [](float v) {
        // Clamps first so the result fits a byte; 0.5 gives 127.5, which rounds to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Rgba& p = _pixels[i];
        bytes[i * 4 + 0] = to8(p.r);
        bytes[i * 4 + 1] = to8(p.g);
        bytes[i * 4 + 2] = to8(p.b);
        bytes[i * 4 + 3] = to8(p.a);
    }
    return bytes;
}

void Image::SavePng(const std::filesystem::path& path) const {
    MakeParentFolder(path);
    auto bytes = ToBytes();
    if (stbi_write_png(path.c_str(), _width, _height, 4, bytes.data(), _width * 4) == 0) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

void Image::SaveRaw(const std::filesystem::path& path) const {
    MakeParentFolder(path);
    auto bytes = ToBytes();
    std::string header = "LUSTRGBA";
    for (uint32_t value : {static_cast<uint32_t>(_width), static_cast<uint32_t>(_height)}) {
        // Shifting out the low byte first gives the same order on any machine: 300 becomes 2C 01
        // 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            header.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushes before the check so that a failure in still-buffered bytes is noticed.
    if (!out.flush()) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

}  // namespace tools
