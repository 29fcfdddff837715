/*
 * Holds RGBA8 pictures for renderers and readers, and puts off reading or keeping their bytes
 * where it can. Loading prefers an uncompressed file beside the PNG and at first takes only its
 * header; the rows follow when Pixels() finds `_deferredFrom` set. The const Pixels() also
 * composes a streamed texture's pending blocks for a reader, while the mutable one ends the
 * streaming. Writes finish with Touch(), and PixelsUploaded() compares that version with the
 * loaded one before it drops a CPU copy. Streamed blocks pile up until the renderer has taken them
 * and calls PendingUploaded().
 */
#include "platform/gfx/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace {

// Images larger than this on a side are refused rather than risking a huge allocation.
constexpr int kMaxSide = 16384;

// The asset tools' uncompressed form of a picture (tools/common/Image.h): this magic, the width
// and the height as 32-bit little-endian numbers, then the RGBA bytes, top row first.
constexpr char kFastFormMagic[] = "LUSTRGBA";
// 8 bytes of magic (without the literal's closing null) and two sides of 4 bytes each.
constexpr size_t kFastFormHeaderSize = 16;

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height, std::string name) : Texture(width, height, name, true) {}

// The side limit keeps the byte count at or below 16384 * 16384 * 4, which is 1 GiB. With `pixels`
// false the size is set but `_pixels` stays empty, so the caller must set `_deferredFrom` or
// `_streamed` for Pixels() to fill it later.
Texture::Texture(int width, int height, std::string name, bool pixels) : _name(std::move(name)) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Texture \"" + _name + "\": size " + std::to_string(width) + "x" +
                   std::to_string(height) + " is out of range; using 1x1");
        width = 1;
        height = 1;
    }
    _width = width;
    _height = height;
    if (pixels) {
        _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    }
}

std::shared_ptr<Texture> Texture::LoadFastForm(const std::string& pngPath) {
    namespace fs = std::filesystem;
    // "ui/a.png" becomes "ui/a.rgba".
    fs::path raw = fs::path(pngPath).replace_extension(".rgba");
    std::error_code error;
    const auto rawTime = fs::last_write_time(raw, error);
    if (error) {
        return nullptr;  // none beside this picture: the usual case outside the assets
    }
    // A picture changed after its fast form was written wins over it.
    if (const auto pngTime = fs::last_write_time(pngPath, error); !error && pngTime > rawTime) {
        // Equal times keep the fast form. A missing PNG sets `error`, which skips this branch, so
        // a fast form can stand alone.
        return nullptr;
    }
    // A successful call clears the error a missing PNG may have left above, so the check below
    // concerns this file alone.
    const uintmax_t fileSize = fs::file_size(raw, error);
    std::ifstream in(raw, std::ios::binary);
    unsigned char header[kFastFormHeaderSize];
    if (error || !in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, kFastFormMagic, 8) != 0) {
        Log::Warning("The fast form \"" + raw.string() + "\" is not one; decoding the PNG");
        return nullptr;
    }
    auto readSide = [&](int at) {
        uint32_t value = 0;
        // Starts at the highest byte: 00 01 00 00 gives 0, 0, 1, then 256.
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | header[at + i];
        }
        return value;
    };
    const uint32_t width = readSide(8);
    const uint32_t height = readSide(12);
    // The length must match exactly: a 2x3 picture takes 16 + 24 = 40 bytes. Refusing bad sides
    // here also keeps the constructor from falling back to 1x1, which would no longer agree with
    // the file.
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(kMaxSide) ||
        height > static_cast<uint32_t>(kMaxSide) ||
        fileSize != kFastFormHeaderSize + uintmax_t{width} * height * 4) {
        Log::Warning("The fast form \"" + raw.string() + "\" is damaged; decoding the PNG");
        return nullptr;
    }
    // The pixels are read when something first needs them (the first draw, a reader): the
    // first screen then pays only for the pictures it shows.
    std::shared_ptr<Texture> texture(new Texture(static_cast<int>(width), static_cast<int>(height),
                                                 pngPath,
                                                 /*pixels=*/false));
    // A name here is what tells Pixels() that the bytes are still to be read.
    texture->_deferredFrom = raw.string();
    return texture;
}

// Const because a plain reader may trigger it; the fields it changes are mutable. Afterwards
// `_pixels` has its full size whichever way the reading went.
void Texture::LoadDeferredPixels() const {
    const std::string raw = std::move(_deferredFrom);
    // A moved-from string has no guaranteed content; it must be empty or Pixels() would load again
    // on its next call.
    _deferredFrom.clear();
    const size_t bytes = static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
    _pixels.resize(bytes);
    std::ifstream in(raw, std::ios::binary);
    std::error_code error;
    if (std::filesystem::file_size(raw, error) == kFastFormHeaderSize + bytes && !error &&
        in.seekg(kFastFormHeaderSize) &&
        in.read(reinterpret_cast<char*>(_pixels.data()), static_cast<std::streamsize>(bytes))) {
        // Remembering the file and the version lets PixelsUploaded() drop these bytes later, as
        // long as nothing has touched them.
        _reloadFrom = raw;
        _loadedVersion = _version;
        return;
    }
    // Without a file to go back to, PixelsUploaded() must keep the pixels.
    _reloadFrom.clear();
    // Gone or changed since it was opened: the PNG it stands for, when it still fits.
    Log::Warning("The fast form \"" + raw + "\" cannot be read any more; decoding the PNG");
    // `_name` is the PNG's path, given by LoadFastForm(). Calling LoadPng() here would try the
    // fast form again.
    auto decoded = DecodePng(_name);
    // The size has already been given out through width() and height(), so a PNG of another size
    // cannot replace the picture.
    if (decoded != nullptr && decoded->_width == _width && decoded->_height == _height) {
        _pixels = std::move(decoded->_pixels);
    } else {
        Log::Error("Texture \"" + _name + "\": its picture cannot be read again; left clear");
        // A read that broke off may have filled part of the buffer.
        std::fill(_pixels.begin(), _pixels.end(), uint8_t{0});
    }
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    if (auto fast = LoadFastForm(path)) {
        return fast;
    }
    return DecodePng(path);
}

std::shared_ptr<Texture> Texture::DecodePng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the data is width *
    // height * 4 bytes; `channels` only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Error("Could not read the image \"" + path + "\": " + stbi_failure_reason());
        return nullptr;
    }
    if (width > kMaxSide || height > kMaxSide) {
        stbi_image_free(data);
        Log::Error("The image \"" + path + "\" is too large");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, path);
    std::memcpy(texture->_pixels.data(), data, texture->_pixels.size());  // freshly made
    stbi_image_free(data);
    return texture;
}

bool Texture::SavePng(const std::string& path) const {
    // For a streamed texture this writes the blocks still pending on clear, not what was already
    // uploaded. The last argument is the length of a row in bytes.
    if (stbi_write_png(path.c_str(), _width, _height, 4, Pixels().data(), _width * 4) == 0) {
        Log::Error("Could not write the image \"" + path + "\"");
        return false;
    }
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color::Clear();
    }
    // In a texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    // The mutable Pixels() turns a streamed texture into an ordinary one; a pixel outside returns
    // before that and leaves texture and version as they were.
    uint8_t* p = &Pixels()[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    Touch();
}

// The bounds are offsets within the block, so one clip serves both sides. With srcX -2 and x 1,
// `left` is 2: copying starts at source column 0 and target column 3.
void Texture::CopyFrom(const Texture& other, int srcX, int srcY, int width, int height, int x,
                       int y) {
    // Clip the block against the source, then against this texture, moving both corners together.
    int left = std::max({0, -srcX, -x});
    int top = std::max({0, -srcY, -y});
    int right = std::min({width, other._width - srcX, _width - x});
    int bottom = std::min({height, other._height - srcY, _height - y});
    if (right <= left || bottom <= top) {
        return;
    }
    size_t rowBytes = static_cast<size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row) {
        // `other` is const, so a streamed source is only read through its snapshot and goes on
        // streaming.
        const uint8_t* from =
            &other.Pixels()[(static_cast<size_t>(srcY + row) * other._width + srcX + left) * 4];
        uint8_t* to = &Pixels()[(static_cast<size_t>(y + row) * _width + x + left) * 4];
        std::memmove(to, from, rowBytes);
    }
    Touch();
}

// Gives width * height colours even where the block hangs over the edge, in the order SetPixels()
// takes; a width or height of zero or less gives none.
std::vector<Color> Texture::GetPixels(int x, int y, int width, int height) const {
    std::vector<Color> colors;
    if (width <= 0 || height <= 0) {
        return colors;
    }
    colors.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            colors.push_back(GetPixel(x + column, y + row));
        }
    }
    return colors;
}

void Texture::SetPixels(int x, int y, int width, int height, const std::vector<Color>& colors) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // The loop indexes `colors` by the unclipped block, so a shorter list would be read past its
    // end.
    if (colors.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Error("Texture \"" + _name + "\": SetPixels was given " +
                   std::to_string(colors.size()) + " colours for a " + std::to_string(width) + "x" +
                   std::to_string(height) + " block");
        return;
    }
    for (int row = 0; row < height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= _height) {
            continue;
        }
        for (int column = 0; column < width; ++column) {
            int tx = x + column;
            if (tx < 0 || tx >= _width) {
                continue;
            }
            // Skipped columns still count in the index: with x = -1, column 0 is dropped and
            // column 1 lands on pixel 0.
            const Color& c = colors[static_cast<size_t>(row) * width + column];
            uint8_t* p = &Pixels()[(static_cast<size_t>(ty) * _width + tx) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    }
    Touch();
}

std::shared_ptr<Texture> Texture::Streamed(int width, int height, std::string name) {
    std::shared_ptr<Texture> texture(new Texture(width, height, std::move(name), false));
    texture->_streamed = true;
    // The first upload thus clears the GPU copy before any block is put on it.
    texture->_clearPending = true;
    return texture;
}

// Clips to offsets within the block, as CopyFrom() does. With x = -2 and width 5 on a wide enough
// texture, columns 2 to 4 are kept and land at 0 to 2.
void Texture::WriteBlock(int x, int y, int width, int height, const uint8_t* rgba) {
    const int left = std::max(0, -x);
    const int top = std::max(0, -y);
    const int right = std::min(width, _width - x);
    const int bottom = std::min(height, _height - y);
    if (right <= left || bottom <= top || rgba == nullptr) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(right - left) * 4;
    const size_t sourcePitch = static_cast<size_t>(width) * 4;
    if (_streamed) {
        // Blocks remember an offset, not a pointer, because the resize may move the bytes of
        // earlier blocks.
        const size_t offset = _blockBytes.size();
        _blockBytes.resize(offset + rowBytes * static_cast<size_t>(bottom - top));
        for (int row = top; row < bottom; ++row) {
            std::memcpy(&_blockBytes[offset + rowBytes * static_cast<size_t>(row - top)],
                        rgba + sourcePitch * static_cast<size_t>(row) + left * 4, rowBytes);
        }
        // Stored as clipped and packed: target position, visible size, and rows with no gap
        // between them.
        _blocks.push_back({x + left, y + top, right - left, bottom - top, offset});
        // A snapshot made for a reader is let go: the texture keeps no copy of itself.
        _snapshotValid = false;
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(_pixels);
    } else {
        std::vector<uint8_t>& pixels = Pixels();
        for (int row = top; row < bottom; ++row) {
            std::memcpy(&pixels[(static_cast<size_t>(y + row) * _width + x + left) * 4],
                        rgba + sourcePitch * static_cast<size_t>(row) + left * 4, rowBytes);
        }
    }
    Touch();
}

// An index out of range throws. The returned pointer holds only until the next write to the
// texture or PendingUploaded().
Texture::PendingBlock Texture::pendingBlock(size_t index) const {
    const Block& b = _blocks.at(index);
    return {b.x, b.y, b.width, b.height, _blockBytes.data() + b.offset};
}

// To be called after the blocks were copied out, since their bytes go here. A snapshot already
// made stays valid until the next write.
void Texture::PendingUploaded() {
    _clearPending = false;
    _blocks.clear();
    _blockBytes.clear();
    // A burst of new glyphs does not keep its bytes; the usual few are written in place.
    constexpr size_t kKeptBlockBytes = 64 * 1024;
    if (_blockBytes.capacity() > kKeptBlockBytes) {
        std::vector<uint8_t>().swap(_blockBytes);
    }
}

// Blocks are applied in the order they were written, so a later one wins where two overlap.
void Texture::ComposeSnapshot() const {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
    for (const Block& b : _blocks) {
        const size_t rowBytes = static_cast<size_t>(b.width) * 4;
        for (int row = 0; row < b.height; ++row) {
            std::memcpy(&_pixels[(static_cast<size_t>(b.y + row) * _width + b.x) * 4],
                        &_blockBytes[b.offset + rowBytes * static_cast<size_t>(row)], rowBytes);
        }
    }
    _snapshotValid = true;
}

void Texture::StopStreaming() {
    // Must come before the blocks are dropped, as they are the source of the CPU copy; a snapshot
    // still valid already is that copy.
    if (!_snapshotValid) {
        ComposeSnapshot();
    }
    _streamed = false;
    _clearPending = false;
    _blocks.clear();
    std::vector<uint8_t>().swap(_blockBytes);
}

void Texture::Fill(const Color& color) {
    const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Compares the converted bytes, so a colour that rounds to zero counts as clear too. Earlier
    // blocks would be wiped anyway, so they are dropped and the texture stays streamed.
    if (_streamed && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0) {
        _clearPending = true;
        // After a clear nothing of the lost copy is needed any more.
        _gpuCopyLost = false;
        _blocks.clear();
        _blockBytes.clear();
        _snapshotValid = false;
        std::vector<uint8_t>().swap(_pixels);
        Touch();
        return;
    }
    std::vector<uint8_t>& pixels = Pixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        std::memcpy(&pixels[i], bytes, 4);
    }
    Touch();
}

std::vector<uint8_t>& Texture::MutablePixels() {
    // Loading records the current version, say 1, and Touch() then makes it 2, so PixelsUploaded()
    // keeps the edited bytes. Touching first would make both 2 and let the edits go. Bytes changed
    // through the reference after a later upload need another Touch().
    std::vector<uint8_t>& pixels = Pixels();
    Touch();  // after reading them in, so they no longer count as the file's
    return pixels;
}

void Texture::PixelsUploaded() {
    if (releaseWhenUploaded && !_streamed && _deferredFrom.empty() && !_reloadFrom.empty() &&
        _version == _loadedVersion) {
        std::vector<uint8_t>().swap(_pixels);
        // From here the texture is as it was after LoadFastForm(): the next reader loads the file
        // again.
        _deferredFrom = _reloadFrom;
    }
}

bool Texture::ReadInBands(
    const std::function<void(int y, int rows, const uint8_t* rgba)>& upload) const {
    if (!releaseWhenUploaded || _streamed || _deferredFrom.empty()) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    const size_t bytes = rowBytes * static_cast<size_t>(_height);
    std::error_code error;
    std::ifstream in(_deferredFrom, std::ios::binary);
    if (std::filesystem::file_size(_deferredFrom, error) != kFastFormHeaderSize + bytes || error ||
        !in.seekg(kFastFormHeaderSize)) {
        return false;
    }
    constexpr size_t kBandBytes = 256 * 1024;
    // 1024 pixels make rows of 4096 bytes and so bands of 64 rows; a picture 100 high is given as
    // 64 and then 36.
    const int bandRows = std::max(1, static_cast<int>(kBandBytes / rowBytes));
    std::vector<uint8_t> band(rowBytes * static_cast<size_t>(std::min(bandRows, _height)));
    for (int y = 0; y < _height; y += bandRows) {
        const int rows = std::min(bandRows, _height - y);
        if (!in.read(reinterpret_cast<char*>(band.data()),
                     static_cast<std::streamsize>(rowBytes * static_cast<size_t>(rows)))) {
            // `_deferredFrom` is still set, so pixels() can do its own loading and fall back to
            // the PNG.
            return false;
        }
        // The buffer is reused for the next band, so `upload` must be done with the bytes when it
        // returns.
        upload(y, rows, band.data());
    }
    // The file stays where the pixels are read from, should a reader ask for them.
    _reloadFrom = _deferredFrom;
    _loadedVersion = _version;
    return true;
}

// A null texture gives a sprite with an empty rect. The size is read before the pointer is moved
// into the sprite.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    if (texture != nullptr) {
        sprite->rect = {0, 0, static_cast<float>(texture->width()),
                        static_cast<float>(texture->height())};
    }
    sprite->texture = std::move(texture);
    sprite->name = std::move(name);
    return sprite;
}
