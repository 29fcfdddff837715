// The generated design atlas and pictures: complete, matching the sprite list, and every two
// designs of a family still apart when only brightness is seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/GeneratedFiles.h"
#include "platform/engine/RecordReader.h"

namespace {

using content_test::Generated;
using content_test::LoadPicture;
using content_test::Picture;

constexpr int kTile = 128;
constexpr int kColumns = 16;
constexpr int kFamilies = 12;
// Tiles are compared as 32 × 32 grey pictures (4 × 4 pixel averages): about the size a design
// has on a small phone screen. Two designs whose mean brightness difference falls below this
// would be told apart by hue alone; the closest pair of the shipped atlas stands at about 5.
constexpr float kGreyDistance = 4.0f;
constexpr int kSmall = 32;

class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _atlas = LoadPicture(Generated("textures/atlas.png")); }
    static void TearDownTestSuite() { _atlas = {}; }

    // The tile of design `member` of family `family` as a 32 × 32 grey picture.
    static std::vector<float> SmallGrey(int family, int member) {
        std::vector<float> grey(kSmall * kSmall, 0.0f);
        int scale = kTile / kSmall;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                grey[(y / scale) * kSmall + x / scale] +=
                    _atlas.Grey(member * kTile + x, family * kTile + y) / (scale * scale);
            }
        }
        return grey;
    }

    static Picture _atlas;
};

Picture AtlasTest::_atlas;

float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / static_cast<float>(a.size());
}

// Twelve rows of sixteen tiles and nothing below. A tile is solid inside its frame and
// see-through at its corners, outside the frame, where it keeps its edge colour (a
// cube's face, drawn solid, shows that colour as it always did).
TEST_F(AtlasTest, HasTwelveRowsOfTilesSeeThroughOnlyOutsideTheirFramesAndNothingBelow) {
    ASSERT_FALSE(_atlas.Empty()) << Generated("textures/atlas.png");
    ASSERT_EQ(_atlas.width, 2048);
    ASSERT_EQ(_atlas.height, 2048);
    // The frame's corners are rounded 0.19 tile half-sides in from the edge (12 pixels): the
    // corner pixels lie outside it, and so does nothing 13 or more pixels in from a side.
    constexpr int kInside = 13;
    for (int y = 0; y < _atlas.height; ++y) {
        const bool designRow = y < kFamilies * kTile;
        for (int x = 0; x < _atlas.width; ++x) {
            const int tx = x % kTile, ty = y % kTile;
            const bool inside =
                tx >= kInside && tx < kTile - kInside && ty >= kInside && ty < kTile - kInside;
            const bool nearSide =
                std::min(tx, kTile - 1 - tx) < 1 || std::min(ty, kTile - 1 - ty) < 1;
            if (!designRow) {
                ASSERT_EQ(_atlas.At(x, y, 3), 0) << "pixel " << x << ", " << y;
            } else if (inside) {
                ASSERT_EQ(_atlas.At(x, y, 3), 255) << "pixel " << x << ", " << y;
            } else if (nearSide) {
                ASSERT_EQ(_atlas.At(x, y, 3), 0) << "pixel " << x << ", " << y;
            }
        }
    }
    for (int f = 0; f < kFamilies; ++f) {
        for (int m = 0; m < kColumns; ++m) {
            SCOPED_TRACE("family " + std::to_string(f) + " design " + std::to_string(m));
            const int x = m * kTile, y = f * kTile;
            EXPECT_EQ(_atlas.At(x, y, 3), 0);                            // a corner
            EXPECT_EQ(_atlas.At(x + kTile / 2, y + kTile / 2, 3), 255);  // the middle
            EXPECT_EQ(_atlas.At(x + kTile / 2, y + 4, 3), 255);          // the frame's top
            // The see-through corner keeps its edge colour rather than black nothing.
            EXPECT_GT(_atlas.At(x, y, 0) + _atlas.At(x, y, 1) + _atlas.At(x, y, 2), 0);
        }
    }
}

TEST_F(AtlasTest, EveryTileHasADesignInItsMiddle) {
    // A family's ground is a soft gradient; a design brings edges and contrast to the middle
    // half of its tile.
    for (int f = 0; f < kFamilies; ++f) {
        for (int m = 0; m < kColumns; ++m) {
            float darkest = 255, brightest = 0;
            for (int y = kTile / 4; y < kTile * 3 / 4; ++y) {
                for (int x = kTile / 4; x < kTile * 3 / 4; ++x) {
                    float grey = _atlas.Grey(m * kTile + x, f * kTile + y);
                    darkest = std::min(darkest, grey);
                    brightest = std::max(brightest, grey);
                }
            }
            EXPECT_GT(brightest - darkest, 60.0f) << "family " << f << " design " << m;
        }
    }
}

TEST_F(AtlasTest, DesignsOfAFamilyDifferWithoutColour) {
    for (int f = 0; f < kFamilies; ++f) {
        std::vector<std::vector<float>> tiles;
        for (int m = 0; m < kColumns; ++m) {
            tiles.push_back(SmallGrey(f, m));
        }
        for (int a = 0; a < kColumns; ++a) {
            for (int b = a + 1; b < kColumns; ++b) {
                EXPECT_GT(
                    MeanDifference(tiles[static_cast<size_t>(a)], tiles[static_cast<size_t>(b)]),
                    kGreyDistance)
                    << "family " << f << ": designs " << a << " and " << b;
            }
        }
    }
}

TEST_F(AtlasTest, FamiliesDifferAtAGlance) {
    // Each family's tiles share a ground colour; compare the mean colour of whole rows.
    std::vector<std::array<float, 3>> means;
    for (int f = 0; f < kFamilies; ++f) {
        std::array<float, 3> mean{0, 0, 0};
        for (int y = f * kTile; y < (f + 1) * kTile; y += 2) {
            for (int x = 0; x < kColumns * kTile; x += 2) {
                for (int c = 0; c < 3; ++c) {
                    mean[static_cast<size_t>(c)] += _atlas.At(x, y, c);
                }
            }
        }
        for (float& v : mean) {
            v /= (kTile / 2.0f) * (kColumns * kTile / 2.0f);
        }
        means.push_back(mean);
    }
    for (int a = 0; a < kFamilies; ++a) {
        for (int b = a + 1; b < kFamilies; ++b) {
            float distance = 0;
            for (size_t c = 0; c < 3; ++c) {
                distance +=
                    std::abs(means[static_cast<size_t>(a)][c] - means[static_cast<size_t>(b)][c]);
            }
            EXPECT_GT(distance, 12.0f) << "families " << a << " and " << b;
        }
    }
}

TEST_F(AtlasTest, SpriteListNamesEveryDesignAtItsTile) {
    RecordReader catalogue = RecordReader::Load("CubesCollection");
    RecordReader list = RecordReader::Load("CubesSpritesImage");
    EXPECT_EQ(list.ReadString("texture"), "textures/atlas.png");
    auto sprites = list.ReadObjects("sprites");
    auto families = catalogue.ReadObjects("families");
    ASSERT_EQ(sprites.size(), static_cast<size_t>(kFamilies * kColumns));
    for (size_t f = 0; f < families.size(); ++f) {
        auto members = families[f].ReadObjects("members");
        for (size_t m = 0; m < members.size(); ++m) {
            RecordReader& sprite = sprites[f * kColumns + m];
            EXPECT_EQ(sprite.ReadString("name"), members[m].ReadString("name"));
            EXPECT_EQ(sprite.ReadInts("rect", 4),
                      (std::vector<int>{static_cast<int>(m) * kTile, static_cast<int>(f) * kTile,
                                        kTile, kTile}));
        }
    }
}

TEST(GeneratedPicturesTest, HiddenFaceIconsAndInterfaceArtHaveTheirSizes) {
    Picture hidden = LoadPicture(Generated("textures/hidden_face.png"));
    EXPECT_EQ(hidden.width, kTile);
    EXPECT_EQ(hidden.height, kTile);

    RecordReader catalogue = RecordReader::Load("CubesCollection");
    for (auto& family : catalogue.ReadObjects("families")) {
        Picture icon = LoadPicture(Generated(family.ReadString("compendiumIcon")));
        ASSERT_EQ(icon.width, kTile) << family.Path();
        EXPECT_EQ(icon.At(0, 0, 3), 0) << "round icon, clear corners";
        EXPECT_EQ(icon.At(kTile / 2, kTile / 2, 3), 255);
    }

    RecordReader ui = RecordReader::Load("UISprites");
    auto sprites = ui.ReadObjects("sprites");
    EXPECT_GE(sprites.size(), 40u);
    for (auto& sprite : sprites) {
        Picture picture = LoadPicture(Generated(sprite.ReadString("texture")));
        auto rect = sprite.ReadInts("rect", 4);
        EXPECT_EQ(picture.width, rect[2]) << sprite.ReadString("name");
        EXPECT_EQ(picture.height, rect[3]) << sprite.ReadString("name");
    }

    Picture windowIcon = LoadPicture(Generated("icons/lustrane.png"));
    EXPECT_EQ(windowIcon.width, 256);
    EXPECT_EQ(windowIcon.height, 256);
}

}  // namespace
