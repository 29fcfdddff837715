// The catalogue's record, the cube pool and the draws of pairs for blocks.

#include "core/CubesCollection.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "collection/CollectedFamilyUnlockRequirement.h"
#include "collection/CollectedQualityUnlockRequirement.h"
#include "content/ContentValidation.h"
#include "core/Cube.h"
#include "core/Game.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/RecordReader.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/SpriteList.h"
#include "platform/input/BoxCollider.h"

namespace {

// Holds the catalogue of families and a pool of ready-made cube pairs from which blocks draw their
// cubes. Read turns the stored records into families, and Instance keeps the outcome in the
// class-wide state. The first request for pairs by family, or for cubes by family name, builds the
// pool. Draws then hand out copies of pair entries that refer to the same pooled cubes, and
// nothing marks a pair as taken, so separate draws can return the same one. The pair lists and the
// holder belong to the collection object, while representatives, texture rectangles and sprites
// are class-wide.
constexpr std::array<std::string_view, 6> kQualities = {"Common",    "Rare",   "Epic",
                                                        "Legendary", "Mythic", "Celestial"};
// The order matters: ReadRule takes position 0 as the family rule and any other position as the
// quality rule.
constexpr std::array<std::string_view, 2> kRuleClasses = {"CollectedFamilyUnlockRequirement",
                                                          "CollectedQualityUnlockRequirement"};

// What the static methods share. `loaded` is separate from `instance` because a null instance is
// also a valid outcome, that of a failed read.
struct ClassWide {
    std::shared_ptr<CubesCollection> instance;
    bool loaded = false;
    std::vector<Ref<Cube>> cubes;
    std::map<std::string, std::vector<Ref<Cube>>> cubesByFamilyName;
    std::map<const Cube*, Vector4> mappedUVs;
    std::vector<std::shared_ptr<Sprite>> cubeSprites;
};

ClassWide& State() {
    // A local static is constructed on the first call, so it is ready even for code that runs
    // during static initialisation.
    static ClassWide state;
    return state;
}
// A fresh ClassWide drops the catalogue and the cube lists, and its false `loaded` makes the next
// Instance call read the records again.
ClassStateReset resetState{[] { State() = ClassWide{}; }};

// GetFamilyMembers returns a reference, so its empty answer must be an object that outlives the
// call.
const std::vector<Ref<Cube>> kNoCubes;

// A design's template: the shared cube template under the design's name.
std::shared_ptr<const Prefab> MemberTemplate(const std::string& name, Vector3 colliderSize) {
    // The size is captured by value because the template runs long after this function has
    // returned.
    return std::make_shared<Prefab>(Prefab{name, [colliderSize](GameObject& root) {
                                               root.AddComponent<CubeRenderer>();
                                               root.AddComponent<BoxCollider>().size = colliderSize;
                                               root.AddComponent<Cube>();
                                           }});
}

// Reads the family's optional unlock rule. A family without one gets null.
std::shared_ptr<IUnlockRequirement> ReadRule(RecordReader& family) {
    auto rule = family.ReadOptionalObject("_unlockRequirement");
    if (!rule) {
        return nullptr;
    }
    if (rule->ReadEnumIndex("class", kRuleClasses) == 0) {
        auto byFamily = std::make_shared<CollectedFamilyUnlockRequirement>();
        byFamily->requiredFamilyIndex = rule->ReadInt("requiredFamilyIndex");
        byFamily->requiredAmount = rule->ReadInt("requiredAmount");
        return byFamily;
    }
    auto byQuality = std::make_shared<CollectedQualityUnlockRequirement>();
    byQuality->requiredFamilyQuality =
        rule->ReadEnum<Family::Quality>("requiredFamilyQuality", kQualities);
    byQuality->requiredAmount = rule->ReadInt("requiredAmount");
    return byQuality;
}

// Validates first, then reads the catalogue and the cube template it names. All families share the
// one collider size found in that template.
std::shared_ptr<CubesCollection> Read() {
    if (!ValidateCatalogue()) {
        return nullptr;
    }
    RecordReader r = RecordReader::Load(CubesCollection::kRecordName);
    RecordReader cubeTemplate = RecordReader::Load(r.ReadString("memberTemplate"));
    // This size stays in force when the template has no components, no BoxCollider or no size.
    Vector3 colliderSize{1, 1, 1};
    if (auto components = cubeTemplate.ReadOptionalObject("components")) {
        if (auto collider = components->ReadOptionalObject("BoxCollider")) {
            colliderSize = collider->ReadVector3("size", colliderSize);
        }
    }
    auto collection = std::make_shared<CubesCollection>();
    for (RecordReader& f : r.ReadObjects("families")) {
        auto family = std::make_shared<Family>();
        family->displayName = f.ReadString("displayName");
        family->displayNameAppend = f.ReadString("displayNameAppend", "");
        family->displayNamePluralChar = f.ReadString("displayNamePluralChar", "s");
        family->indexedPageName = f.ReadBool("indexedPageName", false);
        family->quality = f.ReadEnum("quality", kQualities, Family::Quality::Common);
        family->qualityColor = f.ReadColor("qualityColor", Color::White());
        family->_unlockRequirement = ReadRule(f);
        family->scoreBonusMultiplier = f.ReadFloat("scoreBonusMultiplier", 1);
        family->coinCostMultiplier = f.ReadFloat("coinCostMultiplier", 1);
        family->fragmentCostMultiplier = f.ReadFloat("fragmentCostMultiplier", 1);
        family->compendiumIcon = f.ReadString("compendiumIcon");
        for (RecordReader& member : f.ReadObjects("members")) {
            family->members.push_back(MemberTemplate(member.ReadString("name"), colliderSize));
        }
        collection->families.push_back(std::move(family));
    }
    collection->NumberFamilies();
    // A failure reported by either reader discards the whole catalogue, so callers get a complete
    // one or null.
    return r.Ok() && cubeTemplate.Ok() ? collection : nullptr;
}

// Draws `count` distinct elements of `from` at random, in drawing order (all when fewer).
std::vector<CubePair> DrawWithoutRepetition(std::vector<CubePair> from, int count) {
    std::vector<CubePair> drawn;
    int wanted = std::min(count, static_cast<int>(from.size()));
    // A negative count leaves `wanted` negative. The loop then does not run, and the max keeps
    // reserve from receiving a huge unsigned number.
    drawn.reserve(static_cast<size_t>(std::max(wanted, 0)));
    for (int i = 0; i < wanted; ++i) {
        // Relies on an exclusive upper bound, since the size itself is no valid index.
        int pick = Random::Range(0, static_cast<int>(from.size()));
        // From A, B, C, D a pick of 1 draws B and leaves A, D, C, so no element can be drawn
        // twice. `from` is a copy, and the pool's own list stays whole.
        drawn.push_back(from[static_cast<size_t>(pick)]);
        // Order of the rest does not matter: move the last into the gap.
        from[static_cast<size_t>(pick)] = from.back();
        from.pop_back();
    }
    return drawn;
}

}  // namespace

std::shared_ptr<CubesCollection> CubesCollection::Instance() {
    ClassWide& state = State();
    if (!state.loaded) {
        // Set before reading, so a failed read is remembered as null and not repeated at each
        // call.
        state.loaded = true;
        state.instance = Read();
    }
    return state.instance;
}

void CubesCollection::SetInstance(std::shared_ptr<CubesCollection> collection) {
    if (collection) {
        collection->NumberFamilies();
    }
    // Marks the state as loaded even for a null collection. Instance then returns null and does
    // not read the record.
    State().loaded = true;
    State().instance = std::move(collection);
}

const std::map<const Family*, std::vector<CubePair>>& CubesCollection::cubePairsByFamily() {
    // Emptiness stands for "not built yet". A catalogue without families stays empty, but the
    // holder made by the first build stops further ones.
    if (_cubePairsByFamily.empty()) {
        GenerateAvailableBlocksPool();
    }
    return _cubePairsByFamily;
}

// Unlike CubesByFamilyName, this does not build the pool, so the list is empty until something
// else has.
const std::vector<Ref<Cube>>& CubesCollection::cubes() {
    return State().cubes;
}

// Without a catalogue nothing can be built, and the returned map is empty.
const std::map<std::string, std::vector<Ref<Cube>>>& CubesCollection::CubesByFamilyName() {
    if (State().cubesByFamilyName.empty()) {
        if (auto instance = Instance()) {
            instance->GenerateAvailableBlocksPool();
        }
    }
    return State().cubesByFamilyName;
}

const std::map<const Cube*, Vector4>& CubesCollection::mappedUVs() {
    return State().mappedUVs;
}

const std::vector<std::shared_ptr<Sprite>>& CubesCollection::CubeSprites() {
    auto& sprites = State().cubeSprites;
    // An empty result is not remembered as an answer: the next call tries to load again.
    if (sprites.empty()) {
        sprites = LoadSpriteList(kSpritesRecordName);
    }
    return sprites;
}

void CubesCollection::NumberFamilies() {
    for (size_t i = 0; i < families.size(); ++i) {
        families[i]->SetIndex(static_cast<int32_t>(i));
    }
}

void CubesCollection::GenerateAvailableBlocksPool() {
    // The holder doubles as the sign that the pool exists, so repeated calls cost nothing.
    if (poolObjectsHolder) {
        return;
    }
    // Both the collection's lists and the class-wide ones are emptied, so that after a rebuild
    // they refer to the new cubes only.
    availableCubePairsPool.clear();
    _cubePairsByFamily.clear();
    State().mappedUVs.clear();
    State().cubes.clear();
    State().cubesByFamilyName.clear();
    GameObject& holder = GameObject::Create(kPoolHolderName);
    poolObjectsHolder = holder.transform();
    // Built while the holder is off, so the thousands of new cubes wake only when first used.
    holder.SetActive(false);
    // Every run prepares the same copies, whichever game, screen or chest needs the pool first.
    const int copies = kDefaultPoolElementCount;
    // Numbered again because AddFamilyToPool files cubes under the family name, and `families` may
    // have been changed since it was read.
    NumberFamilies();
    for (const auto& family : families) {
        AddFamilyToPool(*family, copies);
    }
    // The pooled cubes stay inactive, since each was switched off on its own while the holder was
    // off.
    holder.SetActive(true);
}

// Makes `copies` pairs for each member: 5 members and 20 copies give 100 pairs, or 200 cubes. The
// pairs of one member lie next to each other in the lists.
void CubesCollection::AddFamilyToPool(Family& family, int copies) {
    // The cubes need the shared pointer that owns the family, not just its address. A family
    // outside `families` would leave them with null.
    auto shared = std::find_if(families.begin(), families.end(),
                               [&](const auto& f) { return f.get() == &family; });
    std::shared_ptr<Family> familyRef = shared != families.end() ? *shared : nullptr;
    ClassWide& state = State();
    auto& byFamily = _cubePairsByFamily[&family];
    auto& representatives = state.cubesByFamilyName[family.familyName()];
    for (size_t m = 0; m < family.members.size(); ++m) {
        for (int j = 0; j < copies; ++j) {
            std::array<Cube*, 2> pair{};
            // The loop variable is a reference to the pointer, so assigning `made` fills the array
            // slot.
            for (Cube*& made : pair) {
                GameObject& object = Instantiate(*family.members[m], &*poolObjectsHolder);
                made = object.GetComponent<Cube>();
                made->family = familyRef;
                made->familyMemberIndex = static_cast<int32_t>(m);
                object.SetActive(false);
                // Each cube shows its own tile of the atlas on every face.
                if (auto* renderer = object.GetComponent<CubeRenderer>()) {
                    renderer->SetTile(made->textureIndex(), kAtlasColumns, kAtlasRows);
                    state.mappedUVs.try_emplace(made, renderer->uvRect);
                }
            }
            // The first cube of the first copy stands for the design. It is not an extra object:
            // the same cube is also half of a pair that blocks can draw.
            if (j == 0) {
                state.cubes.emplace_back(pair[0]);
                representatives.emplace_back(pair[0]);
            }
            availableCubePairsPool.emplace_back(pair[0], pair[1]);
            byFamily.emplace_back(pair[0], pair[1]);
        }
    }
}

int CubesCollection::UnlockedFamiliesCount() const {
    return static_cast<int>(std::count_if(families.begin(), families.end(),
                                          [](const auto& f) { return f->unlocked(); }));
}

std::vector<std::shared_ptr<Family>> CubesCollection::UnlockedFamilies() {
    std::vector<std::shared_ptr<Family>> unlocked;
    if (auto instance = Instance()) {
        for (const auto& family : instance->families) {
            if (family->unlocked()) {
                unlocked.push_back(family);
            }
        }
    }
    return unlocked;
}

// Picks are erased from a local list, which keeps the selection distinct. A count of zero or less
// gives an empty one.
std::vector<std::shared_ptr<Family>> CubesCollection::UnlockedFamiliesSelection(int count) {
    auto candidates = UnlockedFamilies();
    std::vector<std::shared_ptr<Family>> selection;
    while (static_cast<int>(selection.size()) < count && !candidates.empty()) {
        auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())));
        selection.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return selection;
}

// The pointers are not owning: they are valid only while the catalogue keeps its families.
std::vector<const Family*> CubesCollection::GetFamilies(Family::Quality quality,
                                                        bool includeLocked) {
    std::vector<const Family*> result;
    if (auto instance = Instance()) {
        for (const auto& family : instance->families) {
            if (family->quality == quality && (includeLocked || family->unlocked())) {
                result.push_back(family.get());
            }
        }
    }
    return result;
}

std::vector<const Family*> CubesCollection::commonFamilies() {
    return GetFamilies(Family::Quality::Common, true);
}

std::vector<const Family*> CubesCollection::rareFamilies() {
    return GetFamilies(Family::Quality::Rare, true);
}

std::vector<CubePair> CubesCollection::GetFamilyCubesForGameBlock(const Family& family, int count) {
    const auto& byFamily = cubePairsByFamily();
    // Families are matched by address. A copy of a family, or one from another catalogue, is not
    // found and yields no pairs.
    auto found = byFamily.find(&family);
    if (found == byFamily.end()) {
        return {};
    }
    return DrawWithoutRepetition(found->second, count);
}

// Works in three steps: list the designs that have pairs, draw some of them, then draw pairs from
// those designs only. Three designs with 20 copies each leave 60 candidates.
std::vector<CubePair> CubesCollection::GetFamilyLimitedCubesForGameBlock(const Family& family,
                                                                         int familyMembersCount,
                                                                         int totalCount) {
    const auto& byFamily = cubePairsByFamily();
    auto found = byFamily.find(&family);
    if (found == byFamily.end()) {
        return {};
    }
    // The designs are drawn by member index, so the block shows exactly that many of them
    // however many copies of each the pool holds.
    std::vector<int32_t> members;
    // Collects each member index once, although the pool holds many pairs of it. Pairs whose first
    // cube is gone are passed over.
    for (const CubePair& pair : found->second) {
        if (pair.cube1 && std::find(members.begin(), members.end(),
                                    pair.cube1->familyMemberIndex) == members.end()) {
            members.push_back(pair.cube1->familyMemberIndex);
        }
    }
    std::vector<int32_t> chosen;
    // Ends early when more designs are asked for than the family has, so all of them are then
    // chosen.
    for (int i = 0; i < familyMembersCount && !members.empty(); ++i) {
        auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(members.size())));
        chosen.push_back(members[pick]);
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    std::vector<CubePair> candidates;
    for (const CubePair& pair : found->second) {
        if (pair.cube1 && std::find(chosen.begin(), chosen.end(), pair.cube1->familyMemberIndex) !=
                              chosen.end()) {
            candidates.push_back(pair);
        }
    }
    return DrawWithoutRepetition(std::move(candidates), totalCount);
}

// Both divisions round down, and the added 1 makes up for it. 100 cubes and 7 families give 14,
// then 7, then 8 pairs each: 56 in all where 50 are needed. 10 cubes and 20 families give 1. The
// first case avoids dividing by zero.
int CubesCollection::PairsPerFamily(int totalCubes, int familyCount) {
    return familyCount <= 0 ? 1 : (totalCubes / familyCount) / 2 + 1;
}

// Takes the same share from each unlocked family, then fills any gap. The list is not cut to size
// and may exceed half of `totalCubes`. True means that there was a family to draw from, so it is
// no promise that enough pairs were found.
bool CubesCollection::DrawPairsForBlock(int totalCubes, std::vector<CubePair>& cubePairs) {
    cubePairs.clear();
    auto working = UnlockedFamilies();
    if (working.empty()) {
        Log::Error("No unlocked family to draw the cubes of a block from");
        return false;
    }
    // Worked out before the loop, because `working` shrinks with each family drawn.
    int perFamily = PairsPerFamily(totalCubes, static_cast<int>(working.size()));
    while (!working.empty()) {
        auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(working.size())));
        auto drawn = GetFamilyCubesForGameBlock(*working[pick], perFamily);
        cubePairs.insert(cubePairs.end(), drawn.begin(), drawn.end());
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // A family short of pairs gave all it had: fill the places left from the pairs the
    // other unlocked families did not give.
    const auto needed = static_cast<size_t>(totalCubes / 2);
    // With 50 pairs needed and 44 drawn, 6 more are taken from the unused ones, or fewer if the
    // pool runs out.
    if (cubePairs.size() < needed) {
        std::vector<CubePair> unused;
        for (const auto& family : UnlockedFamilies()) {
            // The families come from Instance(), but the pairs from this object. `at` throws for a
            // family that is not in this pool, so call this on the current catalogue.
            for (const CubePair& pair : cubePairsByFamily().at(family.get())) {
                if (std::find(cubePairs.begin(), cubePairs.end(), pair) == cubePairs.end()) {
                    unused.push_back(pair);
                }
            }
        }
        auto extra =
            DrawWithoutRepetition(std::move(unused), static_cast<int>(needed - cubePairs.size()));
        cubePairs.insert(cubePairs.end(), extra.begin(), extra.end());
    }
    return true;
}

Cube* CubesCollection::ActivateSingleCube(int index, Transform& parent) {
    // Called only for its side effect: it builds the pool, which cubes() does not.
    CubesByFamilyName();
    const auto& all = cubes();
    // Indexes run through the designs family by family: after a first family of 5, the second
    // starts at 5. An index out of range or a cube that is gone gives null.
    if (index < 0 || index >= static_cast<int>(all.size()) || !all[static_cast<size_t>(index)]) {
        return nullptr;
    }
    Cube& cube = *all[static_cast<size_t>(index)];
    cube.transform().SetParent(&parent, false);
    cube.transform().SetLocalPosition({0, 0, 0});
    // Switched on last, when the cube is already in its place under the new parent.
    cube.gameObject().SetActive(true);
    return &cube;
}

void CubesCollection::ReturnToPool(Cube& cube) {
    cube.StopPulse();
    // Without a holder the cube keeps its present parent, but is still moved to the origin and
    // hidden.
    if (poolObjectsHolder) {
        cube.transform().SetParent(&*poolObjectsHolder, false);
    }
    cube.transform().SetLocalPosition({0, 0, 0});
    cube.gameObject().SetActive(false);
}

const std::vector<Ref<Cube>>& CubesCollection::GetFamilyMembers(const Family& family) {
    return GetFamilyMembers(family.familyName());
}

const std::vector<Ref<Cube>>& CubesCollection::GetFamilyMembers(const std::string& familyName) {
    const auto& byName = CubesByFamilyName();
    auto found = byName.find(familyName);
    // The reference points into the class-wide map, so do not keep it across a pool rebuild or a
    // state reset.
    return found == byName.end() ? kNoCubes : found->second;
}

// Searches the families themselves and not the map of cubes, so it works without building the
// pool.
std::shared_ptr<Family> CubesCollection::GetFamily(const std::string& familyName) {
    if (auto instance = Instance()) {
        for (const auto& family : instance->families) {
            if (family->familyName() == familyName) {
                return family;
            }
        }
    }
    return nullptr;
}
