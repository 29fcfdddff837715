// The check of all content together, with the checks that span several records.

#include "content/ContentValidation.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/RecordReader.h"

namespace {

// Checks each group of records on its own, then compares the design catalogue with the sprite list
// and with the modes. ReadFamilies reduces the catalogue to member counts and unlock flags, and
// both cross checks work on that one list, where a family's index also gives its row of tiles.
// They run only when the catalogue and the sprite list have passed, because they take the shape of
// those records for granted. A failure does not stop the run, so one pass reports problems from
// all the groups.
constexpr std::array<const char*, 7> kModes = {
    "Standard", "Giant", "LimitedTime", "SpeedCube", "MatchIt", "PictureSearch", "CubeBuilder"};
// Copies of each design the pool prepares when the first game is not picture search.
constexpr int kPoolCopies = 20;
// Family f starts at tile f * 16, however few members the families before it have.
constexpr int kTilesPerRow = 16;

struct FamilyShape {
    int members = 0;
    bool alwaysUnlocked = false;
};

std::vector<FamilyShape> ReadFamilies() {
    std::vector<FamilyShape> shapes;
    RecordReader catalogue = RecordReader::Load("CubesCollection");
    for (auto& family : catalogue.ReadOptionalObjects("families")) {
        FamilyShape shape;
        // A family without members counts as 0 but keeps its entry: dropping it would shift the
        // tile rows of the families after it.
        shape.members = family.Json() != nullptr && family.Has("members")
                            ? static_cast<int>(family.ReadOptionalObjects("members").size())
                            : 0;
        shape.alwaysUnlocked = !family.Has("_unlockRequirement");
        shapes.push_back(shape);
    }
    return shapes;
}

// Every design's tile number must have a sprite.
bool CheckSpritesCoverDesigns(const std::vector<FamilyShape>& families) {
    RecordReader sprites = RecordReader::Load("CubesSpritesImage");
    size_t count = sprites.ReadOptionalObjects("sprites").size();
    for (size_t f = 0; f < families.size(); ++f) {
        // One past the family's last tile, so it may equal the sprite count. Family 2 with 5
        // members uses tiles 32 to 36, which gives 37, and 37 sprites are enough.
        size_t last = f * kTilesPerRow + static_cast<size_t>(families[f].members);
        if (families[f].members > 0 && last > count) {
            sprites.Fail("sprites", "has " + std::to_string(count) + " sprites but family " +
                                        std::to_string(f) + " needs tile " +
                                        std::to_string(last - 1));
            return false;
        }
    }
    return sprites.Ok();
}

// A fresh player has only the families without unlock rules; each mode draws
// (cubes / families) / 2 + 1 pairs from every one of them, which the pool must hold.
bool CheckPoolServesModes(const std::vector<FamilyShape>& families) {
    int open = 0, fewestMembers = kTilesPerRow;
    for (const auto& family : families) {
        if (family.alwaysUnlocked) {
            ++open;
            fewestMembers = std::min(fewestMembers, family.members);
        }
    }
    RecordReader catalogue = RecordReader::Load("CubesCollection");
    // Returning here also keeps `open` from being 0 in the division below.
    if (open < 3) {
        catalogue.Fail("families",
                       "must leave at least 3 families without an unlock rule, so "
                       "that picture search can be played from the start");
        return false;
    }
    bool ok = true;
    for (const char* mode : kModes) {
        RecordReader record = RecordReader::Load(std::string("Game Type Assets/") + mode);
        int size = record.ReadInt("blockSize", 6);
        // Both divisions round down. Block size 6 with 4 open families gives 216 / 4 = 54 cubes
        // and 54 / 2 + 1 = 28 pairs for each family; a smallest family of 2 designs prepares 2 *
        // 20 = 40, which is enough.
        int pairs = (size * size * size / open) / 2 + 1;
        int prepared = fewestMembers * kPoolCopies;
        if (pairs > prepared) {
            record.Fail("blockSize", "needs " + std::to_string(pairs) +
                                         " pairs of each open family but the pool prepares " +
                                         std::to_string(prepared));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool ValidateAllContent() {
    bool ok = true;
    // The call stands left of && so that it runs even after an earlier failure; with `ok` first,
    // the remaining checks would be skipped and their errors not logged.
    ok = ValidatePlayGamesConfig() && ok;
    ok = ValidateGameTypeAssets() && ok;
    ok = ValidateGameBlockTemplate("GameBlockPrefab") && ok;
    ok = ValidateGameBlockTemplate("PictureSearchGameBlockPrefab") && ok;
    bool catalogueOk = ValidateCatalogue();
    ok = catalogueOk && ok;
    bool spritesOk = ValidateSpriteList("CubesSpritesImage");
    ok = spritesOk && ok;
    ok = ValidateSpriteList("UISprites") && ok;
    ok = ValidateBurstSettings() && ok;
    ok = ValidateComboTextTemplate() && ok;
    ok = ValidateRewardAssets() && ok;
    ok = ValidateSoundSettings() && ok;
    if (catalogueOk && spritesOk) {
        auto families = ReadFamilies();
        ok = CheckSpritesCoverDesigns(families) && ok;
        ok = CheckPoolServesModes(families) && ok;
    }
    return ok;
}
