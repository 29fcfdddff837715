#pragma once
// The game's own adverts, authored in "House Adverts": the cycling store buttons of the exit
// and game-over windows, and the creatives the local advert network shows.

#include <string>
#include <vector>

#include "platform/ads/local/LocalAdNetwork.h"
#include "platform/canvas/Rect.h"

class Transform;

namespace house_adverts {

/// One authored advert.
struct Record {
    std::string picture;  // interface art name
    std::string text;
    std::string openURL;
};

/// Every advert of "House Adverts", in file order (broken records are logged and skipped).
std::vector<Record> Load();
/// The adverts as creatives of the local advert network.
std::vector<HouseAdvert> Creatives();
/// A group under `parent` at `anchor`/`position` showing one advert at a time: each a button
/// with its picture and line that opens its store page.
void BuildCycler(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size);

}  // namespace house_adverts
