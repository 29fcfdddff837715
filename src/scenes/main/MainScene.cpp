#include "scenes/main/MainScene.h"

#include "ads/AdManager.h"
#include "collection/Compendium.h"
#include "collection/ShowCompendiumButton.h"
#include "core/ComboTextManager.h"
#include "core/CubeParticlesManager.h"
#include "core/CubesCollection.h"
#include "core/SelectedCube.h"
#include "core/UVMapper.h"
#include "core/ZoomSlider.h"
#include "minigame/MiniGameButton.h"
#include "minigame/MiniGameSettings.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuietWork.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/gfx/Texture.h"
#include "scenes/main/CameraBackground.h"
#include "scenes/main/CollectionScreens.h"
#include "scenes/main/GameScreens.h"
#include "scenes/main/MatchItParts.h"
#include "scenes/main/MenuScreens.h"
#include "scenes/main/PlayAids.h"
#include "scenes/main/PlayGamesOverlays.h"
#include "scenes/main/PlayGamesScreens.h"
#include "scenes/main/SelectedCubePlacement.h"
#include "scenes/main/SettingsWindow.h"
#include "scenes/main/ShorterSideView.h"
#include "scenes/main/StatisticsScreen.h"
#include "scenes/main/StorageNoticeScreens.h"
#include "scenes/main/UiKit.h"
#include "scenes/main/WeeklyScoresPanel.h"
#include "services/GPGManager.h"
#include "ui/CoroutineHost.h"
#include "ui/SkyBackdrop.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"
#include "ui/menu/GameMenuUI.h"

namespace {

constexpr Color kSceneBackground{0.07f, 0.08f, 0.16f, 1};

/// The generated sky, drawn behind the menus and the block.
void BuildSky(Transform& cameraTransform, Camera& camera) {
    std::shared_ptr<Sprite> art = kit::UISprite("sky");
    if (!art) {
        return;  // the camera's own colour stays behind everything
    }
    auto sprite = std::make_shared<Sprite>(*art);
    sprite->pixelsPerUnit = 1;
    GameObject& sky = GameObject::Create("Sky", &cameraTransform);
    SpriteRenderer& renderer = sky.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = SpriteRenderer::kBackdropOrder;
    SkyBackdrop& backdrop = sky.AddComponent<SkyBackdrop>();
    backdrop.camera = &camera;
    backdrop.picture = &renderer;
}

void BuildManagers(Scene& scene) {
    GameObject& cameraObject = GameObject::Create("Main Camera", scene);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.backgroundColor = kSceneBackground;
    cameraObject.AddComponent<CameraBackground>();
    cameraObject.AddComponent<ShorterSideView>();
    BuildSky(cameraObject.transform(), camera);

    GameObject& manager = GameObject::Create("UIManager", scene);
    manager.AddComponent<UIManager>();
    manager.AddComponent<CoroutineHost>();

    GameObject::Create("GPGManager", scene).AddComponent<Brisko::GPG::GPGManager>();
    GameObject::Create("AdManager", scene).AddComponent<AdManager>();
    GameObject::Create("Compendium", scene).AddComponent<Compendium>();
    GameObject::Create("UVMapper", scene).AddComponent<UVMapper>();
    GameObject::Create("CubeParticlesManager", scene).AddComponent<CubeParticlesManager>();
    ComboTextManager::CreateManager();
    // The catalogue of designs is read with the scene rather than in the first game's frame.
    CubesCollection::Instance();
    // So is its pool of cubes, at the menus' first quiet moment (or at a start's tap): its
    // thousands of objects would otherwise make the first game's frame late. The pool's holder
    // goes into the active scene: with another one active, the first game builds it.
    QuietWork::Add(
        [&manager] {
            if (&manager.scene() != &SceneManager::GetActiveScene()) {
                return;
            }
            if (std::shared_ptr<CubesCollection> collection = CubesCollection::Instance()) {
                collection->GenerateAvailableBlocksPool();
            }
        },
        &manager);
}

}  // namespace

// The compendium and the mini-game sit between the play-games buttons at the row's ends.
void BuildMainMenuRow(Scene& scene) {
    GameObject* row = scene.FindObject(menu_screens::kMainMenuExtraRow);
    if (row == nullptr) {
        Log::Error("The main menu has no row for its extra buttons");
        return;
    }
    Button& compendium =
        kit::MakeButton("CompendiumButton", row->transform(), {0.5f, 0.5f}, {-95, 12}, {104, 104},
                        "", kit::ButtonStyle::Round, "icon_compendium");
    compendium.gameObject().AddComponent<ShowCompendiumButton>();
    RectTransform& caption =
        kit::Element("CompendiumButton Caption", row->transform(), {0.5f, 0.5f}, {-95, -58},
                     {menu_screens::kMainMenuCaptionWidth, 28});
    kit::Label("CompendiumButton Caption Text", caption.transform(), "Compendium", kit::kSmallSize,
               TextAnchor::MiddleCenter, kit::kTextDimColor);

    // The arcade mini-game, to the compendium's right.
    Button& miniGame = kit::MakeButton("MiniGameButton", row->transform(), {0.5f, 0.5f}, {95, 12},
                                       {104, 104}, "", kit::ButtonStyle::Round, "icon_minigame");
    miniGame.gameObject().AddComponent<UIButton>();
    RectTransform& miniCaption =
        kit::Element("MiniGameButton Caption", row->transform(), {0.5f, 0.5f}, {95, -58},
                     {menu_screens::kMainMenuCaptionWidth, 28});
    Text& miniLabel = kit::Label("MiniGameButton Caption Text", miniCaption.transform(), "",
                                 kit::kSmallSize, TextAnchor::MiddleCenter, kit::kTextDimColor);
    auto& starter = miniGame.gameObject().AddComponent<Brisko::MiniGame::MiniGameButton>();
    starter.label = &miniLabel;
    starter.label->text = Brisko::MiniGame::MiniGameSettings::Instance().gameName;
    miniGame.onClick.Subscribe([button = Ref<Brisko::MiniGame::MiniGameButton>(&starter)] {
        if (button) {
            button->StartGame();
        }
    });
}

void BuildGameHud(Transform& gameMenuRoot) {
    // The selected design grows in at the left edge, or in the top corner of an upright
    // window. Its slot keeps the full size while the picture itself is scaled, so the block is
    // framed clear of it whether a design shows or not.
    RectTransform& slot =
        kit::Element(kSelectedCubeSlot, gameMenuRoot, {0, 0.5f}, {130, 0}, {180, 180});
    RectTransform& selected = kit::Filling("SelectedCube", slot.transform());
    slot.gameObject().AddComponent<SelectedCubePlacement>().picture = &selected;
    Image& picture = selected.gameObject().AddComponent<Image>();
    picture.type = ImageType::Simple;
    picture.preserveAspect = true;
    selected.gameObject().AddComponent<SelectedCube>();

    RectTransform& zoomCaption =
        kit::Element("ZoomCaption", gameMenuRoot, {1, 0}, {-220, 86}, {360, 30});
    kit::Label("ZoomCaption Text", zoomCaption.transform(), "Zoom", kit::kSmallSize,
               TextAnchor::MiddleCenter, kit::kTextDimColor);
    RectTransform& zoom = kit::Element("ZoomSlider", gameMenuRoot, {1, 0}, {-220, 50}, {360, 26});
    kit::MakeSlider("ZoomSlider", zoom);
    zoom.gameObject().AddComponent<ZoomSlider>();
}

std::vector<std::string> MainSceneExitControls() {
    return {menu_screens::kMainMenuExitButton, kExitYesButton};
}

void BuildMainScene(Scene& scene) {
    BuildManagers(scene);
    BuildMenuScreens(scene);
    BuildMainMenuRow(scene);
    if (GameObject* menu = scene.FindObject("MainMenuUI")) {
        BuildSignInIndicator(menu->transform());
        BuildStatisticsButton(menu->transform());
        BuildWeeklyScoresPanel(menu->transform());
    }
    BuildSignInRequestWindow(scene);
    BuildAccountChoiceWindow(scene);
    BuildPlayGamesOverlays(scene);
    if (GameObject* row = scene.FindObject(menu_screens::kMainMenuExtraRow)) {
        BuildPlayGamesButtons(row->transform());
    }
    Transform* gameMenu = GameMenuUI::Instance ? &GameMenuUI::Instance->transform() : nullptr;
    if (gameMenu == nullptr) {
        Log::Error("The in-game menu could not be built");
        gameMenu = &kit::ScreenCanvas("Game HUD", scene).transform();
    }
    BuildGameHud(*gameMenu);
    BuildMatchItUIParts(*gameMenu);
    BuildGameScreens(scene, *gameMenu);
    BuildPlayAids(scene, *gameMenu);
    BuildSettingsWindow(kit::ScreenCanvas("SettingsWindow", scene).transform());
    BuildStatisticsWindow(scene);
    BuildCollectionScreens(scene);
    BuildStorageNotices(scene);
    // The first screen: the menu, as every start of the game shows it.
    UIManager::SetState(UIManager::State::mainMenu);
}
