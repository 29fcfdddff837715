#pragma once
// The building mode: the block starts almost empty and grows from the centre until it is full.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/PointsGame.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Cube;

/// A points game played backwards: the whole block is laid out and hidden, then cubes appear
/// in waves, shell by shell from the centre, faster and faster. Matched pairs hide again and
/// go back near the front of the queue; the game ends when every cube is shown.
class CubeBuilder : public PointsGame {
public:
    /// The six faces of a shell, in the order the queue visits them.
    enum class Direction : int32_t { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

    /// A shown cube and where it stood in the queue when it was taken out.
    struct ActivatedCubesInfo {
        Ref<Cube> cube;
        int32_t originalIndex = 0;

        /// The first entry of `list` showing `cube`, or null.
        static const ActivatedCubesInfo* Find(const Cube& cube,
                                              const std::vector<ActivatedCubesInfo>& list);
    };

    /// The pick range of later insertions: queue indices from `low` (inclusive) to `high`
    /// (exclusive).
    struct CubesRange {
        int low = 0;
        int high = 0;
        bool operator==(const CubesRange&) const = default;
    };

    /// Seconds between pair checks, and the reprieve a matched pair or a wave gives.
    static constexpr float pairCheckDelay = 5.0f;
    /// Seconds before the first wave, and the interval the waves start from.
    static constexpr float kFirstInsertionDelay = 20.0f;
    /// Cubes shown at the start: this many from the front of the queue...
    static constexpr int kFirstFrontCubes = 18;
    /// ...and this many from the range.
    static constexpr int kFirstRangeCubes = 6;
    /// Points per removed cube and per earlier wave that a wave pays.
    static constexpr int64_t kWaveBonusPerCube = 35;

    /// The centre of a face of the unit shell; (0, 0, 0) for a value that is no direction.
    static Vector3 GetFaceCentre(Direction direction);

    /// The hidden cubes, in the order they are to appear.
    const std::vector<Ref<Cube>>& inactiveFaceCubes() const { return _inactiveFaceCubes; }
    /// The shown cubes, in order of insertion.
    const std::vector<ActivatedCubesInfo>& activeFaceCubes() const { return _activeFaceCubes; }
    /// The cubes the latest insertion showed.
    const std::vector<Ref<Cube>>& insertedCubes() const { return _insertedCubes; }
    /// Game time of the next wave.
    float nextInsertionTime() const { return _nextInsertionTime; }
    /// The interval before the wave after next.
    float insertionTimeDelay() const { return _insertionTimeDelay; }
    /// Game time of the next check that a pair is shown.
    float nextPairCheckTime() const { return _nextPairCheckTime; }
    /// Waves added so far.
    int32_t rounds() const { return _rounds; }
    /// Cubes removed since the last wave (two per pair).
    int32_t blocksRemovedThisRound() const { return _blocksRemovedThisRound; }

    /// Hides the freshly laid out block, queues it from the centre out and shows the first cubes.
    void OnGameBlockCreated() override;
    /// Adds a wave when one is due, brings one forward when no pair is shown, and ends the game
    /// once every cube is shown.
    void CheckGameStatus() override;
    /// Never: the block grows until every cube is shown, and that ends the game.
    bool CanDealAgain() const override { return false; }
    /// The pairs still waiting in the queue: the game ends once every cube is shown.
    int PairsLeft() const override { return static_cast<int>((_inactiveFaceCubes.size() + 1) / 2); }
    /// A pair hides again and scores; a wrong pair costs points.
    MatchType CheckForCubeMatch(Cube& cube) override;

    /// Queues the not yet queued cubes of one face of shell `layer` (the centre for layer 0).
    void AddCubeFace(int layer, Direction direction);
    /// Takes `cube` out of the queue and shows it in the next wave.
    void InsertCube(Cube& cube);
    /// The pick range for the current number of shown cubes and queue length.
    CubesRange CalculateCubesRange() const;
    /// The pick range for `shown` shown cubes and a queue of `queueLength`: the more cubes are
    /// shown, the deeper into the queue the picks reach.
    static CubesRange CalculateCubesRange(int shown, int queueLength);
    /// Shows `count1` cubes from the front three places of the queue and `count2` from the pick
    /// range, flying them in when `DoAssembleAnimation`; then schedules the next wave.
    void InsertCubes(int count1, int count2, bool DoAssembleAnimation);
    /// Bursts the selected cube and `cube`, hides them and puts them back into the queue.
    void DeactivateMatchingCubes(Cube& cube);
    /// The queue, the shown cubes, the waves and their clocks.
    void WriteProgress(nlohmann::json& state) const override;
    /// Takes them back: only the cubes that were shown are shown.
    bool ReadProgress(const nlohmann::json& state) override;

private:
    void InsertAt(int queueIndex);
    bool AnyPairShown() const;
    void Requeue(Cube& cube);

    std::vector<Ref<Cube>> _inactiveFaceCubes;
    std::vector<ActivatedCubesInfo> _activeFaceCubes;
    std::vector<Ref<Cube>> _insertedCubes;
    // Where the layout put each cube of the block.
    std::unordered_map<const Cube*, Vector3> _homePlaces;
    float _nextInsertionTime = 0;
    float _insertionTimeDelay = kFirstInsertionDelay;
    float _nextPairCheckTime = 0;
    int32_t _rounds = 0;
    int32_t _blocksRemovedThisRound = 0;
};
