/*
 * Checks that adding a VersionText to an object that already has a Text replaces its placeholder
 * at once, without a frame, by "Version " and the application version.
 */
#include "ui/VersionText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/os/AppVersion.h"

namespace {

TEST(VersionTextTest, WritesVersionAndTheApplicationVersionWhenCreated) {
    GameObject& object = GameObject::Create("VersionLabel");
    Text& text = object.AddComponent<Text>();
    text.text = "placeholder";
    object.AddComponent<VersionText>();
    EXPECT_EQ(text.text, "Version " + std::string(AppVersion::Text()));
    EXPECT_FALSE(AppVersion::Text().empty());
}

}  // namespace
