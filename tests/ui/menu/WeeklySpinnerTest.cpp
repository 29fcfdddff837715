// The main menu's weekly spinner turns about its own centre, so it stays in its place on the
// panel instead of swinging out of it.
#include <gtest/gtest.h>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiMesh.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "scenes/main/WeeklyScoresPanel.h"
#include "services/WeeklyTopScoreUI.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

class WeeklySpinnerTest : public menutest::MenuTest {};

TEST_F(WeeklySpinnerTest, TurnsAboutItsCentre) {
    using Brisko::GPG::WeeklyTopScoreUI;
    GameObject* menu = SceneManager::Find("MainMenuUI");
    ASSERT_NE(menu, nullptr);
    BuildWeeklyScoresPanel(menu->transform());
    ASSERT_TRUE(WeeklyTopScoreUI::Instance);
    ASSERT_TRUE(WeeklyTopScoreUI::Instance->spinner);
    GameObject& spinner = *WeeklyTopScoreUI::Instance->spinner;
    spinner.SetActive(true);
    blocktest::Frames(1);
    const RectTransform& rect = RectTransform::Of(spinner);
    const Vector2 centre = ElementToWindow(rect)(rect.rect().center());
    for (float degrees : {90.0f, 135.0f}) {
        spinner.transform().Rotate(Vector3{0, 0, -degrees});
        const Vector2 turned = ElementToWindow(rect)(rect.rect().center());
        EXPECT_NEAR(turned.x, centre.x, 0.5f) << degrees;
        EXPECT_NEAR(turned.y, centre.y, 0.5f) << degrees;
    }
}

}  // namespace
