#include "scenes/gallery/Gallery.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteList.h"
#include "platform/gfx/Texture.h"
#include "platform/input/Screen.h"
#include "scenes/gallery/GalleryFit.h"
#include "scenes/gallery/GallerySoundButtons.h"
#include "scenes/gallery/GallerySounds.h"
#include "scenes/gallery/GalleryWidgets.h"

using namespace gallery;

namespace {

// The layout, in canvas units of the reference resolution, measured from its top-left corner.
constexpr float kHeaderHeight = 56;
constexpr float kAtlasWidth = 648;
constexpr float kFamilyIconSize = 44;
constexpr float kOverviewWidth = kMargin + kAtlasWidth + kMargin;
constexpr float kColumnLeft = kOverviewWidth + kMargin;
constexpr float kColumnWidth = kGalleryReferenceResolution.x - kColumnLeft - kMargin;
// Sliced art is drawn wider and taller than it was painted, so the stretching shows.
constexpr Vector2 kSlicedCell{136, 56};
constexpr Vector2 kWideCell{96, 32};
constexpr Vector2 kSquareCell{40, 40};
constexpr int kSoundColumns = 3;

// The window icon beside the title.
void BuildHeader(Transform& content) {
    constexpr float kIconSize = kHeaderHeight - 16;
    RectTransform& iconRect = Element("Window Icon", content, {kMargin, 8}, {kIconSize, kIconSize});
    if (auto texture = LoadAssetTexture("icons/lustrane.png"); texture != nullptr) {
        texture->mipmaps = true;  // drawn far smaller than it was painted
        AddImage(iconRect, Sprite::FromTexture(texture, "window icon"));
    }
    RectTransform& title = Element("Title", content, {kMargin + kIconSize + kGap, 8},
                                   {kAtlasWidth - kIconSize - kGap, kIconSize});
    Text& text = AddText(title, "Lustrane gallery", 28, TextAnchor::MiddleLeft, kTitleColor);
    text.fontStyle = FontStyle::Bold;
}

// The filled part of the design atlas on a frame, scaled to the width of the left part of the
// screen; answers how far down it reaches.
float BuildAtlas(Transform& content) {
    std::vector<std::shared_ptr<Sprite>> designs = LoadSpriteList("CubesSpritesImage");
    Vector4 bounds = SpriteBounds(designs);
    float height = bounds.z > 0 ? kAtlasWidth * bounds.w / bounds.z : kAtlasWidth;
    RectTransform& frame = Element("Atlas Frame", content, {kMargin - 4, kHeaderHeight - 4},
                                   {kAtlasWidth + 8, height + 8});
    Image& backing = frame.gameObject().AddComponent<Image>();
    backing.color = kFrameColor;
    backing.raycastTarget = false;
    RectTransform& atlasRect =
        Element("Atlas", content, {kMargin, kHeaderHeight}, {kAtlasWidth, height});
    if (!designs.empty()) {
        // Every design sprite shares the atlas; shown as one picture it reads as a grid, one
        // family per row.
        auto atlas = std::make_shared<Sprite>();
        atlas->texture = designs.front()->texture;
        atlas->texture->mipmaps = true;  // 2048 texels shown in about 650 units
        atlas->rect = bounds;
        atlas->name = "design atlas";
        AddImage(atlasRect, atlas);
    }
    return kHeaderHeight + height;
}

// Under the atlas: each family's compendium icon and name in its quality's colour, then the
// face a hidden design shows.
void BuildFamilies(Transform& content, float top) {
    RectTransform& caption =
        Element("Caption Families", content, {kMargin, top}, {kAtlasWidth, kCaptionHeight});
    AddText(caption, "Families (compendium icons) and the hidden face", 14, TextAnchor::UpperLeft,
            kCaptionColor);
    top += kCaptionHeight;
    struct Entry {
        std::string name;
        std::string picture;
        Color color;
    };
    std::vector<Entry> entries;
    RecordReader catalogue = RecordReader::Load("CubesCollection");
    if (catalogue.Json() != nullptr) {
        for (RecordReader& family : catalogue.ReadObjects("families")) {
            entries.push_back({family.ReadString("displayName"),
                               family.ReadString("compendiumIcon"),
                               family.ReadColor("qualityColor", kTitleColor)});
        }
    }
    RecordReader hidden = RecordReader::Load("Materials/HiddenCubeMaterial");
    if (hidden.Json() != nullptr) {
        entries.push_back({"Hidden", hidden.ReadString("mainTexture"), kTitleColor});
    }
    if (entries.empty()) {
        return;
    }
    const float pitch = kAtlasWidth / static_cast<float>(entries.size());
    const float icon = std::min(pitch - 4, kFamilyIconSize);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        float left = kMargin + pitch * static_cast<float>(i);
        RectTransform& iconRect = Element("Family " + entry.name, content,
                                          {left + (pitch - icon) / 2, top}, {icon, icon});
        if (auto texture = LoadAssetTexture(entry.picture); texture != nullptr) {
            texture->mipmaps = true;
            AddImage(iconRect, Sprite::FromTexture(texture, entry.name));
        }
        RectTransform& label =
            Element("Family Label " + entry.name, content, {left, top + icon + 2}, {pitch, 28});
        Text& text = AddText(label, entry.name, 9, TextAnchor::UpperCenter, entry.color);
        // A one-word name a little longer than its cell may reach past it (its neighbours'
        // names are short) rather than being broken inside the word.
        text.wrap = entry.name.find(' ') != std::string::npos;
        FitWords(text, pitch + 6, 8);
    }
}

enum class ArtShape { Sliced, Wide, Square };

ArtShape ShapeOf(const Sprite& sprite) {
    if (sprite.IsSliced()) {
        return ArtShape::Sliced;
    }
    return sprite.rect.z >= 2 * sprite.rect.w ? ArtShape::Wide : ArtShape::Square;
}

Vector2 CellOf(ArtShape shape) {
    switch (shape) {
        case ArtShape::Sliced:
            return kSlicedCell;
        case ArtShape::Wide:
            return kWideCell;
        default:
            return kSquareCell;
    }
}

// Lays the interface art out in rows, the sliced panels first, then the wide bars, then the
// icons; answers how far down the column the art reaches.
float BuildInterfaceArt(Transform& column, float top,
                        const std::vector<std::shared_ptr<Sprite>>& sprites) {
    AddCaption("Interface art", column, top, kColumnWidth);
    top += kCaptionHeight;
    RectTransform& art = Element("Interface Art", column, {0, top}, {kColumnWidth, 0});
    float bottom = top;
    for (ArtShape shape : {ArtShape::Sliced, ArtShape::Wide, ArtShape::Square}) {
        Vector2 cell = CellOf(shape);
        float x = 0;
        float y = bottom - top;
        bool any = false;
        for (const auto& sprite : sprites) {
            if (ShapeOf(*sprite) != shape) {
                continue;
            }
            if (x > 0 && x + cell.x > kColumnWidth) {
                x = 0;
                y += cell.y + kGap;
            }
            RectTransform& rect = Element("Art " + sprite->name, art.transform(), {x, y}, cell);
            Image& image = AddImage(rect, sprite);
            if (shape == ArtShape::Sliced) {
                image.type = ImageType::Sliced;
                image.preserveAspect = false;
                RectTransform& label = Filling("Label", rect.transform());
                AddText(label, sprite->name, 11, TextAnchor::MiddleCenter, kTitleColor);
            }
            x += cell.x + kGap;
            any = true;
        }
        if (any) {
            bottom = top + y + cell.y + kGap;
        }
    }
    return bottom;
}

}  // namespace

void BuildGalleryScene(Scene& scene) {
    GameObject& cameraObject = GameObject::Create("Gallery Camera", scene);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kBackdrop;  // no scene objects: the clear is the backdrop

    GameObject& soundsObject = GameObject::Create("Gallery Sounds", scene);
    GallerySounds& sounds = soundsObject.AddComponent<GallerySounds>();
    ConfigureGallerySounds(sounds);

    GameObject& canvasObject = GameObject::Create("Gallery Canvas", scene);
    canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kGalleryReferenceResolution;

    // The panes sit in the middle of whatever shape the window has.
    GameObject& contentObject = GameObject::Create("Content", &canvasObject.transform());
    RectTransform& content = RectTransform::Of(contentObject);
    content.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                      kGalleryReferenceResolution);
    RectTransform& overview = Element("Overview", content.transform(), {0, 0},
                                      {kOverviewWidth, kGalleryReferenceResolution.y});
    BuildHeader(overview.transform());
    float atlasBottom = BuildAtlas(overview.transform());
    BuildFamilies(overview.transform(), atlasBottom + kMargin);

    RectTransform& column = Element("Column", content.transform(), {kColumnLeft, kMargin},
                                    {kColumnWidth, kGalleryReferenceResolution.y - 2 * kMargin});
    std::vector<std::shared_ptr<Sprite>> art = LoadSpriteList("UISprites");
    // The mini-game's world pictures ("mg_...") are seen in the mini-game itself, and the
    // keyboard's focus rings around the controls of a window (Tab on the settings); the
    // column shows the rest of the interface's art, with room left for the sound buttons.
    std::erase_if(art, [](const auto& sprite) {
        return sprite->name.starts_with("mg_") || sprite->name.starts_with("focus_ring");
    });
    float artBottom = BuildInterfaceArt(column.transform(), 0, art);
    auto face = std::find_if(art.begin(), art.end(),
                             [](const auto& sprite) { return sprite->name == "button"; });
    BuildGallerySoundButtons(column.transform(), artBottom + kGap, kColumnWidth, kSoundColumns,
                             sounds, face != art.end() ? *face : nullptr);

    GalleryFit& fit = canvasObject.AddComponent<GalleryFit>();
    fit.content = content;
    fit.column = column;
    fit.wide = {kGalleryReferenceResolution, {kColumnLeft, kMargin}};
    fit.tall = {kGalleryTallResolution,
                {(kOverviewWidth - kColumnWidth) / 2, kGalleryReferenceResolution.y + kMargin}};
    fit.Apply(Screen::width(), Screen::height());
}
