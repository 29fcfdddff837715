#pragma once
// The design catalogue: every family, and the pool of prepared cube pairs blocks borrow.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CubePair.h"
#include "core/Family.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Cube;
class Transform;
struct Sprite;

/// One catalogue for the whole run. Its pool is built once, on first need, so that no cube
/// object is created during play: blocks only move, show and hide pooled cubes.
class CubesCollection {
public:
    /// The record the catalogue is read from.
    static constexpr const char* kRecordName = "CubesCollection";
    /// Name of the object that holds every pooled cube while it is not on a block.
    static constexpr const char* kPoolHolderName = "PoolObjectsHolder";
    /// Tiles per atlas row and rows of the atlas.
    static constexpr int kAtlasColumns = 16;
    static constexpr int kAtlasRows = 16;
    /// Pairs of each design the pool prepares, in every run.
    static constexpr int kDefaultPoolElementCount = 20;

    /// The catalogue, read from "CubesCollection" on first use; null when that record is bad.
    static std::shared_ptr<CubesCollection> Instance();
    /// Replaces the catalogue (for tools and tests that bring their own families), numbering
    /// its families by their positions.
    static void SetInstance(std::shared_ptr<CubesCollection> collection);
    /// Gives every family its catalogue position as `index`, and so its `familyName`. Done as
    /// soon as the catalogue is read: the stored collection is matched by these names long
    /// before any block needs the pool.
    void NumberFamilies();

    /// The families in catalogue order; that order fixes each family's `index`.
    std::vector<std::shared_ptr<Family>> families;
    /// Every prepared pair, in preparation order.
    std::vector<CubePair> availableCubePairsPool;
    /// Parent of every inactive pooled cube.
    Ref<Transform> poolObjectsHolder;

    /// Prepared pairs by family, member by member; builds the pool first when needed.
    const std::map<const Family*, std::vector<CubePair>>& cubePairsByFamily();
    /// The representative cube of each design (family by family, member by member).
    static const std::vector<Ref<Cube>>& cubes();
    /// The representative cubes of each family by family name; builds the pool first.
    static const std::map<std::string, std::vector<Ref<Cube>>>& CubesByFamilyName();
    /// Every pooled cube's own texture rectangle in the atlas.
    static const std::map<const Cube*, Vector4>& mappedUVs();

    /// The design pictures by texture index, read from "CubesSpritesImage" when missing or empty.
    static const std::vector<std::shared_ptr<Sprite>>& CubeSprites();
    /// The record of the design pictures.
    static constexpr const char* kSpritesRecordName = "CubesSpritesImage";

    /// How many families are unlocked.
    int UnlockedFamiliesCount() const;
    /// The unlocked families in catalogue order.
    static std::vector<std::shared_ptr<Family>> UnlockedFamilies();
    /// `count` distinct unlocked families in drawing order (all of them when fewer exist).
    static std::vector<std::shared_ptr<Family>> UnlockedFamiliesSelection(int count);
    /// The families of one grade in catalogue order; locked ones only when asked.
    static std::vector<const Family*> GetFamilies(Family::Quality quality, bool includeLocked);
    /// Every family of grade Common.
    static std::vector<const Family*> commonFamilies();
    /// Every family of grade Rare.
    static std::vector<const Family*> rareFamilies();

    /// `count` of the family's pairs drawn at random without repetition; a family with fewer
    /// pairs gives all it has.
    std::vector<CubePair> GetFamilyCubesForGameBlock(const Family& family, int count);
    /// `totalCount` pairs drawn at random from the prepared pairs of `familyMembersCount`
    /// designs of the family, the designs drawn by member index (picture search).
    std::vector<CubePair> GetFamilyLimitedCubesForGameBlock(const Family& family,
                                                            int familyMembersCount, int totalCount);
    /// The pairs for a block of `totalCubes` places: `p` pairs of every unlocked family in
    /// random family order, topped up from the unlocked families' unused pairs when some
    /// family was short. False, with an error logged, when no family is unlocked.
    bool DrawPairsForBlock(int totalCubes, std::vector<CubePair>& cubePairs);
    /// Pairs per family for a block: (totalCubes / families) / 2 + 1.
    static int PairsPerFamily(int totalCubes, int familyCount);

    /// Shows representative cube `index` under `parent` at its origin.
    Cube* ActivateSingleCube(int index, Transform& parent);
    /// Takes a cube back: pulse stopped, under the pool holder at its origin, inactive.
    void ReturnToPool(Cube& cube);
    /// The representative cubes of a family.
    static const std::vector<Ref<Cube>>& GetFamilyMembers(const Family& family);
    /// The representative cubes of the family of that name (empty when none).
    static const std::vector<Ref<Cube>>& GetFamilyMembers(const std::string& familyName);
    /// The first family with that name, or null.
    static std::shared_ptr<Family> GetFamily(const std::string& familyName);

    /// Builds the pool unless one exists.
    void GenerateAvailableBlocksPool();

private:
    void AddFamilyToPool(Family& family, int copies);

    std::map<const Family*, std::vector<CubePair>> _cubePairsByFamily;
};
