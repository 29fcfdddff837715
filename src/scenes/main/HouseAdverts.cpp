/*
 * Turns the records of "House Adverts" into creatives for the local advert network and into groups
 * of overlapping store buttons for a window. Both uses go through Load, which reads the resources
 * afresh on each call and keeps nothing between calls. The order of the records decides the order
 * of the creatives and of the buttons.
 */
#include "scenes/main/HouseAdverts.h"

#include "ads/InHouseAdvertCycler.h"
#include "ads/ShowAppStoreButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "scenes/main/UiKit.h"

namespace house_adverts {

std::vector<Record> Load() {
    std::vector<Record> adverts;
    for (const auto& [name, json] : Resources::LoadAll("House Adverts")) {
        RecordReader r(name, json);
        Record advert{r.ReadString("picture"), r.ReadString("text"), r.ReadString("openURL")};
        // Asked after all three reads, so one check covers the whole record.
        if (r.Ok()) {
            adverts.push_back(std::move(advert));
        }
    }
    return adverts;
}

std::vector<HouseAdvert> Creatives() {
    std::vector<HouseAdvert> creatives;
    for (const Record& advert : Load()) {
        creatives.push_back({kit::UISprite(advert.picture), advert.text});
    }
    return creatives;
}

void BuildCycler(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size) {
    RectTransform& group = kit::Element(name, parent, anchor, position, size);
    // Numbers the adverts so that sibling names differ: a group called "Exit" holds "ExitAdvert0",
    // "ExitAdvert1" and so on.
    int index = 0;
    for (const Record& advert : Load()) {
        const std::string advertName = name + "Advert" + std::to_string(index++);
        // Each advert fills the whole group, one on top of another, and relies on the cycler to
        // show them in turn.
        RectTransform& rect = kit::Filling(advertName, group.transform());
        Image& frame = rect.gameObject().AddComponent<Image>();
        frame.sprite = kit::UISprite("panel");
        rect.gameObject().AddComponent<Button>();
        RectTransform& picture = kit::Element(advertName + " Picture", rect.transform(), {0, 0.5f},
                                              {10, 0}, {size.y - 20, size.y - 20});
        kit::Picture(picture, advert.picture);
        RectTransform& line = kit::Element(advertName + " Text", rect.transform(), {1, 0.5f},
                                           {-14, 0}, {size.x - size.y - 20, size.y - 16});
        Text& text = line.gameObject().AddComponent<Text>();
        text.text = advert.text;
        text.fontSize = kit::kBodySize - 4;
        text.alignment = TextAnchor::MiddleLeft;
        text.color = kit::kTextColor;
        text.raycastTarget = false;
        // The advert reads its button when it is created, so it comes after the button.
        ShowAppStoreButton& store = rect.gameObject().AddComponent<ShowAppStoreButton>();
        store.openURL = advert.openURL;
    }
    // The cycler collects the adverts under it when it is created.
    group.gameObject().AddComponent<InHouseAdvertCycler>();
}

}  // namespace house_adverts
