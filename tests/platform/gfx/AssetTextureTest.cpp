/*
 * Checks how long a decoded picture is shared by the loader. While a caller holds the texture,
 * loading the same name gives that same object; after the last holder lets go, or after an engine
 * reset, the file is decoded again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/gfx/SpriteList.h"
#include "platform/gfx/Texture.h"

namespace {

constexpr const char* kFace = "textures/hidden_face.png";

TEST(AssetTextureTest, AFileHeldIsDecodedOnceAndShared) {
    auto first = LoadAssetTexture(kFace);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 128);
    EXPECT_EQ(first->height(), 128);
    EXPECT_EQ(LoadAssetTexture(kFace), first);
    EXPECT_EQ(first.use_count(), 1);  // the loader keeps no hold of its own
}

TEST(AssetTextureTest, AFileLetGoOrAResetIsDecodedAfresh) {
    // The returned shared pointer is a temporary, so its only hold ends with this statement.
    std::weak_ptr<Texture> released = LoadAssetTexture(kFace);
    EXPECT_TRUE(released.expired());
    auto fresh = LoadAssetTexture(kFace);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->width(), 128);

    Engine::ResetAll();
    auto afterReset = LoadAssetTexture(kFace);
    ASSERT_NE(afterReset, nullptr);
    // The old texture is still held here, so its address cannot be reused and the comparison is
    // meaningful.
    EXPECT_NE(afterReset, fresh);
}

TEST(AssetTextureTest, AMissingFileIsNullWithItsName) {
    ScopedLogCapture log;
    EXPECT_EQ(LoadAssetTexture("textures/none.png"), nullptr);
    EXPECT_EQ(
        log->Messages(LogLevel::Error),
        (std::vector<std::string>{"Picture 'textures/none.png' was not found under the assets"}));
    EXPECT_EQ(LoadAssetTexture("textures/none.png"), nullptr);
}

}  // namespace
