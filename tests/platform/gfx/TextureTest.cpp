#include "platform/gfx/Texture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace {

// A texture whose pixel (x, y) has red x, green y (in 1/255 steps), blue 7 and full alpha.
std::shared_ptr<Texture> Gradient(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height, "gradient");
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, Color(x / 255.0f, y / 255.0f, 7 / 255.0f, 1));
        }
    }
    return texture;
}

Color Byte(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(TextureTest, PixelsReadBackAsWrittenAndCountAsChanges) {
    Texture texture(3, 2);
    EXPECT_EQ(texture.pixels().size(), 24u);
    EXPECT_EQ(texture.GetPixel(2, 1), Color::Clear());
    uint64_t before = texture.version();
    texture.SetPixel(2, 1, Byte(10, 20, 30, 40));
    EXPECT_EQ(texture.GetPixel(2, 1), Byte(10, 20, 30, 40));
    EXPECT_GT(texture.version(), before);
    // Row 1 starts at byte 12; pixel 2 of it at 20.
    EXPECT_EQ(texture.pixels()[20], 10);
    EXPECT_EQ(texture.pixels()[23], 40);
}

TEST(TextureTest, OutsideReadsAsClearAndWritesAreIgnored) {
    Texture texture(2, 2);
    texture.Fill(Color::White());
    uint64_t version = texture.version();
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(texture.GetPixel(x, y), Color::Clear());
        texture.SetPixel(x, y, Color::Red());
    }
    EXPECT_EQ(texture.version(), version);
    EXPECT_EQ(texture.GetPixels(0, 0, 2, 2), std::vector<Color>(4, Color::White()));
}

TEST(TextureTest, ColoursAreRoundedAndClampedToBytes) {
    Texture texture(1, 1);
    texture.SetPixel(0, 0, Color(1.5f, -0.2f, 0.5f, 0.999f));
    EXPECT_EQ(texture.pixels(), (std::vector<uint8_t>{255, 0, 128, 255}));
}

TEST(TextureTest, CopyFromMovesATileIntoItsOwnTexture) {
    auto atlas = Gradient(16, 16);
    Texture tile(4, 4);
    uint64_t version = tile.version();
    tile.CopyFrom(*atlas, 8, 4, 4, 4, 0, 0);
    EXPECT_GT(tile.version(), version);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(tile.GetPixel(x, y), Byte(8 + x, 4 + y, 7)) << x << "," << y;
        }
    }
}

struct ClipCase {
    const char* name;
    int srcX, srcY, width, height, x, y;
    // The destination pixels that receive a copy, and where that copy came from.
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> copied;
};

class TextureCopyClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(TextureCopyClipTest, CopiesOnlyWhatLiesInsideBoth) {
    const ClipCase& c = GetParam();
    auto source = Gradient(4, 4);
    Texture target(3, 3);
    target.CopyFrom(*source, c.srcX, c.srcY, c.width, c.height, c.x, c.y);
    int copied = 0;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            Color expected = Color::Clear();
            for (const auto& [to, from] : c.copied) {
                if (to == std::pair{x, y}) {
                    expected = Byte(from.first, from.second, 7);
                    ++copied;
                }
            }
            EXPECT_EQ(target.GetPixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(copied, static_cast<int>(c.copied.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TextureCopyClipTest,
    testing::Values(ClipCase{"PastTheTargetsCorner", 0, 0, 2, 2, 2, 2, {{{2, 2}, {0, 0}}}},
                    ClipCase{"BeforeTheTargetsCorner", 0, 0, 2, 2, -1, -1, {{{0, 0}, {1, 1}}}},
                    ClipCase{"PastTheSourcesEdge", 3, 3, 2, 2, 0, 0, {{{0, 0}, {3, 3}}}},
                    ClipCase{"BeforeTheSourcesEdge", -1, 0, 2, 1, 0, 0, {{{1, 0}, {0, 0}}}},
                    ClipCase{"EntirelyOutside", 0, 0, 2, 2, 5, 5, {}},
                    ClipCase{"EmptyBlock", 0, 0, 0, 3, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextureTest, GetAndSetPixelsWorkOnBlocks) {
    auto atlas = Gradient(8, 8);
    std::vector<Color> block = atlas->GetPixels(2, 3, 2, 2);
    EXPECT_EQ(block,
              (std::vector<Color>{Byte(2, 3, 7), Byte(3, 3, 7), Byte(2, 4, 7), Byte(3, 4, 7)}));
    Texture copy(2, 2);
    copy.SetPixels(0, 0, 2, 2, block);
    EXPECT_EQ(copy.GetPixels(0, 0, 2, 2), block);
    // A block running off the texture reads clear there.
    EXPECT_EQ(atlas->GetPixels(7, 7, 2, 1), (std::vector<Color>{Byte(7, 7, 7), Color::Clear()}));
}

TEST(TextureTest, SetPixelsWithTheWrongCountChangesNothing) {
    ScopedLogCapture log;
    Texture texture(2, 2, "tile");
    uint64_t version = texture.version();
    texture.SetPixels(0, 0, 2, 2, std::vector<Color>(3, Color::Red()));
    EXPECT_EQ(texture.version(), version);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::Clear());
    EXPECT_TRUE(log->Contains("Texture \"tile\": SetPixels was given 3 colours for a 2x2 block"));
}

TEST(TextureTest, ABadSizeGivesAOnePixelTexture) {
    ScopedLogCapture log;
    Texture texture(0, 5, "broken");
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_TRUE(log->Contains("Texture \"broken\": size 0x5 is out of range; using 1x1"));
}

TEST(TextureTest, PngRoundTrip) {
    auto path = std::filesystem::temp_directory_path() / "lustrane_texture_test.png";
    auto original = Gradient(5, 3);
    original->SetPixel(4, 2, Byte(1, 2, 3, 4));
    ASSERT_TRUE(original->SavePng(path.string()));
    auto loaded = Texture::LoadPng(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->pixels(), original->pixels());
}

TEST(TextureTest, LoadingAMissingPngLogsAndGivesNull) {
    ScopedLogCapture log;
    EXPECT_EQ(Texture::LoadPng("/nonexistent/picture.png"), nullptr);
    ASSERT_EQ(log->Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log->Messages(LogLevel::Error)[0].starts_with(
        "Could not read the image \"/nonexistent/picture.png\": "));
}

// A streamed texture (a glyph page) keeps only the blocks written since its last upload: a
// reader sees them on clear, clipped as written; once uploaded they are let go, and a clear
// asks the renderer to clear the GPU copy too.
TEST(TextureTest, AStreamedTextureKeepsOnlyItsBlocksUntilTheyAreUploaded) {
    auto texture = Texture::Streamed(8, 8, "page");
    EXPECT_TRUE(texture->streamed());
    EXPECT_TRUE(texture->clearPending());
    const uint8_t block[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const uint64_t before = texture->version();
    texture->WriteBlock(7, 6, 2, 2, block);  // only its left column lies inside
    EXPECT_GT(texture->version(), before);
    ASSERT_EQ(texture->pendingBlockCount(), 1u);
    const Texture::PendingBlock pending = texture->pendingBlock(0);
    EXPECT_EQ(pending.x, 7);
    EXPECT_EQ(pending.width, 1);
    EXPECT_EQ(pending.height, 2);
    EXPECT_EQ(pending.rgba[4], 9);
    EXPECT_EQ(texture->GetPixel(7, 7), Byte(9, 10, 11, 12));
    EXPECT_EQ(texture->GetPixel(6, 7), Color::Clear());

    texture->PendingUploaded();
    EXPECT_FALSE(texture->clearPending());
    EXPECT_EQ(texture->pendingBlockCount(), 0u);
    EXPECT_TRUE(texture->streamed());

    texture->WriteBlock(0, 0, 2, 2, block);
    texture->Fill(Color::Clear());
    EXPECT_TRUE(texture->clearPending());
    EXPECT_EQ(texture->pendingBlockCount(), 0u);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Clear());
}

// Any other write makes it an ordinary texture that keeps what was pending.
TEST(TextureTest, AStreamedTextureWrittenOtherwiseBecomesOrdinary) {
    auto texture = Texture::Streamed(4, 4, "page");
    const uint8_t block[4] = {10, 20, 30, 40};
    texture->WriteBlock(1, 1, 1, 1, block);
    texture->SetPixel(2, 2, Byte(1, 2, 3, 4));
    EXPECT_FALSE(texture->streamed());
    EXPECT_EQ(texture->pendingBlockCount(), 0u);
    EXPECT_EQ(texture->GetPixel(1, 1), Byte(10, 20, 30, 40));
    EXPECT_EQ(texture->GetPixel(2, 2), Byte(1, 2, 3, 4));
    texture->WriteBlock(0, 0, 1, 1, block);
    EXPECT_EQ(texture->GetPixel(0, 0), Byte(10, 20, 30, 40));
}

TEST(SpriteTest, FromTextureCoversTheWholeTexture) {
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(30, 20), "whole");
    EXPECT_EQ(sprite->rect, Vector4(0, 0, 30, 20));
    EXPECT_EQ(sprite->name, "whole");
    EXPECT_FALSE(sprite->IsSliced());
}

}  // namespace

// The asset tools' uncompressed form beside a PNG: read in its place when it is sound and no
// older than the PNG, and otherwise the PNG is decoded.
class TextureFastFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per case and process: the cases of a table share their line, and the
        // suite runs them at the same time (as other checkouts on the machine may).
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::temp_directory_path() /
                 ("lustrane_fast_form_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        png = folder / "picture.png";
        raw = folder / "picture.rgba";
        ASSERT_TRUE(Gradient(4, 2)->SavePng(png.string()));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A fast form of a 4 x 2 picture, every byte `fill`, whose header says width x height.
    void WriteFastForm(uint32_t width, uint32_t height, size_t bytes, uint8_t fill,
                       const char* magic = "LUSTRGBA") {
        std::string data(magic, 8);
        for (uint32_t value : {width, height}) {
            for (int shift = 0; shift < 32; shift += 8) {
                data.push_back(static_cast<char>((value >> shift) & 0xFF));
            }
        }
        data.append(bytes, static_cast<char>(fill));
        std::ofstream(raw, std::ios::binary) << data;
    }

    std::filesystem::path folder, png, raw;
};

TEST_F(TextureFastFormTest, ASoundFastFormIsReadInsteadOfThePng) {
    WriteFastForm(4, 2, 4 * 2 * 4, 9);
    auto loaded = Texture::LoadPng(png.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 4);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->name(), png.string());
    EXPECT_EQ(loaded->pixels(), std::vector<uint8_t>(4 * 2 * 4, 9));
}

// A picture only drawn lets its CPU copy go once uploaded and reads its fast form again when
// a reader asks (the file rewritten here shows it was read again); one changed since it was
// read, or not marked, keeps its copy.
TEST_F(TextureFastFormTest, ADrawnPictureLetsItsCopyGoOnceUploaded) {
    WriteFastForm(4, 2, 4 * 2 * 4, 9);
    auto drawn = Texture::LoadPng(png.string());
    auto changed = Texture::LoadPng(png.string());
    auto unmarked = Texture::LoadPng(png.string());
    ASSERT_TRUE(drawn && changed && unmarked);
    drawn->releaseWhenUploaded = true;
    changed->releaseWhenUploaded = true;
    for (const auto& texture : {drawn, changed, unmarked}) {
        EXPECT_EQ(texture->GetPixel(0, 0), Byte(9, 9, 9, 9));
    }
    changed->SetPixel(1, 1, Byte(1, 2, 3, 4));
    for (const auto& texture : {drawn, changed, unmarked}) {
        texture->PixelsUploaded();
    }
    WriteFastForm(4, 2, 4 * 2 * 4, 5);
    EXPECT_EQ(drawn->pixels(), std::vector<uint8_t>(4 * 2 * 4, 5));
    EXPECT_EQ(changed->GetPixel(0, 0), Byte(9, 9, 9, 9));
    EXPECT_EQ(changed->GetPixel(1, 1), Byte(1, 2, 3, 4));
    EXPECT_EQ(unmarked->GetPixel(0, 0), Byte(9, 9, 9, 9));
    // Changed through its raw bytes after it was read again, it keeps them from then on.
    drawn->MutablePixels()[0] = 77;
    drawn->PixelsUploaded();
    EXPECT_EQ(drawn->pixels()[0], 77);
}

// A drawn picture not read yet goes to a renderer from its file in bands of rows, top first,
// without being read whole; a picture with a CPU copy, or whose file is gone, gives none.
TEST_F(TextureFastFormTest, ADrawnPictureIsReadInBandsWithoutACopy) {
    constexpr uint32_t kWidth = 16384;  // 64 KiB a row: four rows a band
    WriteFastForm(kWidth, 9, size_t{kWidth} * 9 * 4, 7);
    auto drawn = Texture::LoadPng(png.string());
    auto unmarked = Texture::LoadPng(png.string());
    auto gone = Texture::LoadPng(png.string());
    ASSERT_TRUE(drawn && unmarked && gone);
    drawn->releaseWhenUploaded = true;
    gone->releaseWhenUploaded = true;
    std::vector<std::pair<int, int>> bands;
    bool sound = true;
    EXPECT_TRUE(drawn->ReadInBands([&](int y, int rows, const uint8_t* rgba) {
        bands.emplace_back(y, rows);
        const size_t bytes = size_t{kWidth} * 4 * static_cast<size_t>(rows);
        sound = sound && std::all_of(rgba, rgba + bytes, [](uint8_t b) { return b == 7; });
    }));
    EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{0, 4}, {4, 4}, {8, 1}}));
    EXPECT_TRUE(sound);
    EXPECT_FALSE(unmarked->ReadInBands([](int, int, const uint8_t*) {}));
    // Still readable from its file afterwards.
    EXPECT_EQ(drawn->GetPixel(3, 8), Byte(7, 7, 7, 7));
    std::filesystem::remove(raw);
    EXPECT_FALSE(gone->ReadInBands([](int, int, const uint8_t*) {}));
}

TEST_F(TextureFastFormTest, APngNewerThanItsFastFormWins) {
    WriteFastForm(4, 2, 4 * 2 * 4, 9);
    std::filesystem::last_write_time(
        png, std::filesystem::last_write_time(raw) + std::chrono::seconds(5));
    auto loaded = Texture::LoadPng(png.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pixels(), Gradient(4, 2)->pixels());
}

// The pixels are read on first use; a fast form gone by then leaves the PNG to decode.
TEST_F(TextureFastFormTest, AFastFormGoneBeforeItsPixelsAreReadFallsBackToThePng) {
    WriteFastForm(4, 2, 4 * 2 * 4, 9);
    auto loaded = Texture::LoadPng(png.string());
    ASSERT_NE(loaded, nullptr);
    std::filesystem::remove(raw);
    ScopedLogCapture log;
    EXPECT_EQ(loaded->GetPixel(1, 1), Gradient(4, 2)->GetPixel(1, 1));
    EXPECT_EQ(loaded->pixels(), Gradient(4, 2)->pixels());
    EXPECT_EQ(log->Messages(LogLevel::Warning).size(), 1u);
}

struct DamagedFastForm {
    const char* name;
    uint32_t width, height;
    size_t bytes;
    const char* magic;
};

class TextureDamagedFastFormTest : public TextureFastFormTest,
                                   public ::testing::WithParamInterface<DamagedFastForm> {};

TEST_P(TextureDamagedFastFormTest, IsWarnedAboutAndThePngDecoded) {
    const DamagedFastForm& c = GetParam();
    WriteFastForm(c.width, c.height, c.bytes, 9, c.magic);
    ScopedLogCapture log;
    auto loaded = Texture::LoadPng(png.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pixels(), Gradient(4, 2)->pixels());
    EXPECT_EQ(log->Messages(LogLevel::Warning).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureDamagedFastFormTest,
    ::testing::Values(DamagedFastForm{"Truncated", 4, 2, 4 * 2 * 4 - 1, "LUSTRGBA"},
                      DamagedFastForm{"TooLong", 4, 2, 4 * 2 * 4 + 4, "LUSTRGBA"},
                      DamagedFastForm{"ZeroWidth", 0, 2, 0, "LUSTRGBA"},
                      DamagedFastForm{"HugeSides", 70000, 70000, 16, "LUSTRGBA"},
                      DamagedFastForm{"WrongMagic", 4, 2, 4 * 2 * 4, "NOTRGBA!"}),
    [](const auto& info) { return std::string(info.param.name); });
