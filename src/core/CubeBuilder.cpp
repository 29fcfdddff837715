// The building mode's queue of hidden cubes, its waves and wave bonus, and its pair handling.

#include "core/CubeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "audio/SoundManager.h"
#include "core/Cube.h"
#include "core/GameBlock.h"
#include "core/GameProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "ui/UIManager.h"

using Brisko::Sound::SoundManager;

namespace {
/// Shells around the centre: the centre itself, then distances 1 to 3 (a block of 6 has
/// lattice coordinates -3 to 2, so shell 3 holds its outermost cubes).
constexpr int kShells = 4;
// The order matters on shared edges: AddCubeFace skips cubes already queued, so a cube on two
// faces goes to whichever comes first here. In shell 1 the cube at (1, 1, 0) is queued with up,
// not with right.
constexpr std::array<CubeBuilder::Direction, 6> kFaceOrder = {
    CubeBuilder::Direction::up,    CubeBuilder::Direction::down,    CubeBuilder::Direction::left,
    CubeBuilder::Direction::right, CubeBuilder::Direction::forward, CubeBuilder::Direction::back};
/// The first insertions come from this many places at the front of the queue.
constexpr int kFrontPlaces = 3;
/// Seconds a cube of a wave takes to fly in.
constexpr float kWaveAssembleDuration = 1.0f;
/// Cubes of a wave taken from the front of the queue; the range gives 5 or 6 more.
constexpr int kWaveFrontCubes = 5;
constexpr int kWaveRangeCubesMin = 5;
constexpr int kWaveRangeCubesMax = 7;
/// The wave interval shortens by the larger step down to 2 s, then by the smaller to 0.2 s.
constexpr float kFastDelay = 2.0f;
constexpr float kLargeStep = 0.5f;
constexpr float kSmallStep = 0.2f;
constexpr float kShortestDelay = 0.2f;

// 0 is x and 1 is y; anything else reads z, so callers keep the axis within 0 to 2.
float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Both ends count as inside: for layer 2 the coordinates -2 and 2 pass and 3 does not.
bool WithinShell(float coordinate, int layer) {
    return coordinate >= static_cast<float>(-layer) && coordinate <= static_cast<float>(layer);
}
}  // namespace

// The result points into the list itself, so it is good only until that vector is changed or
// destroyed.
const CubeBuilder::ActivatedCubesInfo* CubeBuilder::ActivatedCubesInfo::Find(
    const Cube& cube, const std::vector<ActivatedCubesInfo>& list) {
    for (const ActivatedCubesInfo& info : list) {
        if (info.cube == &cube) {
            return &info;
        }
    }
    return nullptr;
}

// A valid direction has exactly one non-zero component. AddCubeFace relies on this: the
// component's axis is the face's axis and its sign picks the side.
Vector3 CubeBuilder::GetFaceCentre(Direction direction) {
    switch (direction) {
        case Direction::up:
            return {0, 1, 0};
        case Direction::down:
            return {0, -1, 0};
        case Direction::left:
            return {-1, 0, 0};
        case Direction::right:
            return {1, 0, 0};
        case Direction::forward:
            return {0, 0, 1};
        case Direction::back:
            return {0, 0, -1};
    }
    return {0, 0, 0};
}

void CubeBuilder::OnGameBlockCreated() {
    _rounds = 0;
    _blocksRemovedThisRound = 0;
    // No wave can fall due until InsertCubes sets a real time at the end of the set-up.
    _nextInsertionTime = std::numeric_limits<float>::max();
    _insertionTimeDelay = kFirstInsertionDelay;
    _nextPairCheckTime = Time::time() + pairCheckDelay;
    _inactiveFaceCubes.clear();
    _activeFaceCubes.clear();
    _insertedCubes.clear();
    if (!gameBlock) {
        return;
    }
    _homePlaces.clear();
    for (const Ref<Cube>& cube : gameBlock->cubes) {
        if (cube) {
            // Recorded while the cubes still stand where the layout put them; a later wave uses it
            // to undo a fly-in that was cut short.
            _homePlaces[cube.Get()] = cube->transform().localPosition();
            cube->gameObject().SetActive(false);
        }
    }
    // Shells run from the inside out, which gives the queue its growth order. For a full block of
    // 6 they hold 1, 26, 98 and 91 cubes, 216 together. Shell 0 is visited six times, but the
    // first visit queues the centre and the other five find it already there.
    for (int layer = 0; layer < kShells; ++layer) {
        for (Direction direction : kFaceOrder) {
            AddCubeFace(layer, direction);
        }
    }
    // The whole block's fly-in follows, so these need none of their own.
    InsertCubes(kFirstFrontCubes, kFirstRangeCubes, false);
}

void CubeBuilder::AddCubeFace(int layer, Direction direction) {
    if (!gameBlock) {
        return;
    }
    const Vector3 centre = GetFaceCentre(direction);
    for (const Ref<Cube>& cube : gameBlock->cubes) {
        // Neighbouring faces share edges and corners, so without this check such a cube would
        // enter the queue more than once.
        if (!cube || std::find(_inactiveFaceCubes.begin(), _inactiveFaceCubes.end(), cube) !=
                         _inactiveFaceCubes.end()) {
            continue;
        }
        // Taking the offset off turns the local position into lattice coordinates around the
        // centre cube. This needs the cubes to be at their layout places, not half-way through a
        // flight.
        const Vector3 p = cube->transform().localPosition() - GameBlock::CUBE_OFFSET;
        bool onFace = false;
        if (layer == 0) {
            onFace = p == Vector3(0, 0, 0);
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                const float c = Axis(centre, axis);
                // Two of the three axes are skipped here, so the result found on the face's own
                // axis is not overwritten by a later pass. A zero centre skips all three and
                // queues nothing.
                if (c == 0) {
                    continue;
                }
                // The cube must lie in the plane of the face and, on the other two axes, no
                // further out than the shell. For layer 2 and left, (-2, 1, -2) passes, while (-2,
                // 3, 0) fails and is left for shell 3.
                onFace = Approximately(Axis(p, axis), c * static_cast<float>(layer));
                for (int other = 0; other < 3 && onFace; ++other) {
                    if (other != axis && !WithinShell(Axis(p, other), layer)) {
                        onFace = false;
                    }
                }
            }
        }
        if (onFace) {
            _inactiveFaceCubes.push_back(cube);
        }
    }
}

void CubeBuilder::InsertCube(Cube& cube) {
    auto found = std::find(_inactiveFaceCubes.begin(), _inactiveFaceCubes.end(), Ref<Cube>(cube));
    // A cube that is not waiting is left alone, so a second call cannot put it on the shown list
    // twice.
    if (found == _inactiveFaceCubes.end()) {
        return;
    }
    // Worked out before the erase, which invalidates the iterator. Requeue later uses this index
    // to put the cube back near its old place.
    const auto index = static_cast<int32_t>(found - _inactiveFaceCubes.begin());
    _inactiveFaceCubes.erase(found);
    _activeFaceCubes.push_back({Ref<Cube>(cube), index});
    _insertedCubes.emplace_back(cube);
}

void CubeBuilder::InsertAt(int queueIndex) {
    // Held by value because InsertCube erases this very slot. The index must lie inside the queue;
    // either branch shortens the queue by one, so the loops in InsertCubes move on.
    Ref<Cube> cube = _inactiveFaceCubes[static_cast<size_t>(queueIndex)];
    if (cube) {
        InsertCube(*cube);
    } else {
        // A cube destroyed under the game cannot be shown; it simply leaves the queue.
        _inactiveFaceCubes.erase(_inactiveFaceCubes.begin() + queueIndex);
    }
}

CubeBuilder::CubesRange CubeBuilder::CalculateCubesRange() const {
    return CalculateCubesRange(static_cast<int>(_activeFaceCubes.size()),
                               static_cast<int>(_inactiveFaceCubes.size()));
}

// The window ends at upTo, cut to the queue length, and starts width places before that. With 24
// shown and 192 queued the picks come from 4 to 7, with 60 shown from 10 to 19, with 120 shown
// from 15 to 29. If just 3 are queued and few are shown it becomes 0 to 2. A queue that is not
// empty gives at least one index to pick from.
CubeBuilder::CubesRange CubeBuilder::CalculateCubesRange(int shown, int queueLength) {
    int upTo = 30;
    int width = 15;
    if (shown < 49) {
        upTo = 8;
        width = 4;
    } else if (shown < 101) {
        upTo = 20;
        width = 10;
    }
    const int high = std::min(upTo, queueLength);
    return {std::max(0, high - width), high};
}

void CubeBuilder::InsertCubes(int count1, int count2, bool DoAssembleAnimation) {
    _insertedCubes.clear();
    for (int i = 0; i < count1 && !_inactiveFaceCubes.empty(); ++i) {
        // Near the end fewer than three cubes may be left, so the bound shrinks with the queue and
        // the index stays valid.
        const int front = std::min(kFrontPlaces, static_cast<int>(_inactiveFaceCubes.size()));
        InsertAt(Random::Range(0, front));
    }
    for (int i = 0; i < count2 && !_inactiveFaceCubes.empty(); ++i) {
        // Recomputed for each pick, because the pick before it lengthened the shown list and
        // shortened the queue.
        const CubesRange range = CalculateCubesRange();
        InsertAt(Random::Range(range.low, range.high));
    }
    for (const Ref<Cube>& cube : _insertedCubes) {
        if (!cube) {
            continue;
        }
        cube->gameObject().SetActive(true);
        if (DoAssembleAnimation) {
            // A cube hidden while still flying in would otherwise take its half-way point as
            // its place: it flies to the place the layout gave it.
            if (auto home = _homePlaces.find(cube.Get()); home != _homePlaces.end()) {
                cube->transform().SetLocalPosition(home->second);
            }
            cube->DoAssembleAnimation(kWaveAssembleDuration, Ease::OutBounce);
        }
    }
    const float now = Time::time();
    // The current interval is used before it is shortened. The opening call therefore schedules
    // the first wave 20 s ahead and leaves 19.5 s for the one after.
    _nextInsertionTime = now + _insertionTimeDelay;
    // At exactly 2 s the smaller step takes over: 2.5 becomes 2.0, then 1.8, and so on. The clamp
    // below keeps the interval from reaching zero.
    _insertionTimeDelay -= _insertionTimeDelay > kFastDelay ? kLargeStep : kSmallStep;
    _insertionTimeDelay = std::max(_insertionTimeDelay, kShortestDelay);
    _nextPairCheckTime = now + pairCheckDelay;
}

bool CubeBuilder::AnyPairShown() const {
    std::unordered_set<int32_t> designs;
    for (const ActivatedCubesInfo& info : _activeFaceCubes) {
        // A failed insert means the design is already in the set, so two shown cubes share it.
        // References to destroyed cubes are passed over.
        if (info.cube && !designs.insert(info.cube->textureIndex()).second) {
            return true;
        }
    }
    return false;
}

// The steps build on each other: a wave resets the pair clock, the pair check may bring the next
// wave forward, and the end test comes last so that it sees a queue this call has just emptied.
void CubeBuilder::CheckGameStatus() {
    const float now = Time::time();
    if (now >= _nextInsertionTime) {
        InsertCubes(kWaveFrontCubes, Random::Range(kWaveRangeCubesMin, kWaveRangeCubesMax), true);
        // Earlier waves weigh the cubes removed since the last one.
        AddPointsScore(static_cast<int64_t>(_rounds) * _blocksRemovedThisRound * kWaveBonusPerCube);
        // Raised after the bonus is paid, so the first wave multiplies by 0 and pays nothing. The
        // third wave, with 4 cubes removed since the second, pays 2 * 4 * 35 = 280.
        ++_rounds;
        _blocksRemovedThisRound = 0;
    }
    // A wave added above has just moved this time 5 s on, so the check does not run in the same
    // call as a wave.
    if (now >= _nextPairCheckTime) {
        if (!AnyPairShown()) {
            // Nothing left to match: bring the next wave forward to the next frame.
            _nextInsertionTime = now;
        }
        _nextPairCheckTime = now + pairCheckDelay;
    }
    if (_inactiveFaceCubes.empty()) {
        LastGameWon = true;
        SetTotalScore(score() + collectionBonus());
        scoreResult = SetScore(totalScore());
        UIManager::SetState(UIManager::State::pointsGameWon);
    }
}

// The selected cube is the first on the block's selection list. With no block or no selection both
// tests below fail, and the tap is handled and charged as a wrong pair.
Game::MatchType CubeBuilder::CheckForCubeMatch(Cube& cube) {
    GameBlock* block = gameBlock.Get();
    Cube* selected = block != nullptr && !block->selectedCubes.empty()
                         ? block->selectedCubes.front().Get()
                         : nullptr;
    if (selected == &cube) {
        block->Deselect();
        SoundManager::PlaySFX(SoundManager::CubeDeselectedSFX, 1);
        return MatchType::sameCube;
    }
    if (selected != nullptr && selected->Matches(cube)) {
        // Must come before Deselect, because it finds the partner through the block's selection.
        DeactivateMatchingCubes(cube);
        SoundManager::PlaySFX(SoundManager::CubesMatchSFX, 1);
        block->Deselect();
        AddCubeScore(cube);
        // Hiding a pair may leave no match on show, so the player gets the full delay before a
        // wave is brought forward.
        _nextPairCheckTime = Time::time() + pairCheckDelay;
        _blocksRemovedThisRound += 2;
        return MatchType::matchedPair;
    }
    HandleUnmatchedPair();
    DeductScore(kWrongPairDeduction);
    return MatchType::unmatchedPair;
}

void CubeBuilder::Requeue(Cube& cube) {
    auto found =
        std::find_if(_activeFaceCubes.begin(), _activeFaceCubes.end(),
                     [&cube](const ActivatedCubesInfo& info) { return info.cube == &cube; });
    if (found != _activeFaceCubes.end()) {
        // The queue may have become shorter since the cube left it, so the old index is cut to the
        // queue's end: index 5 with 3 cubes waiting gives 3. Negative values are raised to 0
        // before the cast, which would otherwise turn them into huge numbers.
        const auto place = std::min(static_cast<size_t>(std::max(found->originalIndex, 0)),
                                    _inactiveFaceCubes.size());
        _activeFaceCubes.erase(found);
        _inactiveFaceCubes.insert(_inactiveFaceCubes.begin() + static_cast<std::ptrdiff_t>(place),
                                  Ref<Cube>(cube));
    }
    cube.gameObject().SetActive(false);
}

void CubeBuilder::DeactivateMatchingCubes(Cube& cube) {
    GameBlock* block = gameBlock.Get();
    Ref<Cube> selected = block != nullptr && !block->selectedCubes.empty()
                             ? block->selectedCubes.front()
                             : Ref<Cube>();
    if (selected) {
        selected->Disintegrate();
    }
    cube.Disintegrate();
    // The cubes stay on the block's list: they are hidden, never returned to the pool mid-game.
    Requeue(cube);
    if (selected && selected.Get() != &cube) {
        Requeue(*selected);
    }
}

namespace {
/// The place of `cube` on the block's list, or -1.
int64_t IndexOn(const std::vector<Ref<Cube>>& cubes, const Ref<Cube>& cube) {
    auto found = std::find(cubes.begin(), cubes.end(), cube);
    return found == cubes.end() ? -1 : static_cast<int64_t>(found - cubes.begin());
}

/// A whole number in 0..`high`, or -1.
int64_t IndexIn(const nlohmann::json& value, int64_t high) {
    if (!value.is_number_integer()) {
        return -1;
    }
    const int64_t read = value.get<int64_t>();
    // For an empty list the upper bound is -1, so no value passes.
    return read >= 0 && read <= high ? read : -1;
}
}  // namespace

void CubeBuilder::WriteProgress(nlohmann::json& state) const {
    PointsGame::WriteProgress(state);
    // Stands in for a missing block: no cube is found on it, and both arrays are written empty.
    const std::vector<Ref<Cube>> none;
    const std::vector<Ref<Cube>>& cubes = gameBlock ? gameBlock->cubes : none;
    nlohmann::json queue = nlohmann::json::array();
    for (const Ref<Cube>& cube : _inactiveFaceCubes) {
        // Cubes are saved as places on the block's list, so reading them back needs a block with
        // its cubes in the same order.
        if (int64_t index = IndexOn(cubes, cube); index >= 0) {
            queue.push_back(index);
        }
    }
    nlohmann::json shown = nlohmann::json::array();
    for (const ActivatedCubesInfo& info : _activeFaceCubes) {
        if (int64_t index = IndexOn(cubes, info.cube); index >= 0) {
            shown.push_back(nlohmann::json::array({index, info.originalIndex}));
        }
    }
    const float now = Time::time();
    state["queue"] = std::move(queue);
    state["shown"] = std::move(shown);
    // The clocks are saved as seconds left, since game time has a different value when the game is
    // resumed. One already overdue is saved as 0.
    state["nextWaveLeft"] = std::max(0.0f, _nextInsertionTime - now);
    state["waveDelay"] = _insertionTimeDelay;
    state["pairCheckLeft"] = std::max(0.0f, _nextPairCheckTime - now);
    state["rounds"] = _rounds;
    state["removedThisRound"] = _blocksRemovedThisRound;
}

// Everything is read into locals and checked first, so a failed check leaves this class's queue,
// shown list and clocks as they were. The base class has read its own part by then.
bool CubeBuilder::ReadProgress(const nlohmann::json& state) {
    if (!PointsGame::ReadProgress(state) || !gameBlock) {
        return false;
    }
    const std::vector<Ref<Cube>>& cubes = gameBlock->cubes;
    const auto last = static_cast<int64_t>(cubes.size()) - 1;
    float nextWave = 0;
    float delay = 0;
    float pairCheck = 0;
    int64_t rounds = 0;
    int64_t removed = 0;
    auto queue = state.find("queue");
    auto shown = state.find("shown");
    // The two sizes must add up to the block's cube count. Together with the test for repeats
    // below, this proves that no cube is left out. The wave interval is held to the same limits
    // that InsertCubes keeps.
    if (queue == state.end() || !queue->is_array() || shown == state.end() || !shown->is_array() ||
        queue->size() + shown->size() != cubes.size() ||
        !GameProgress::ReadNumber(state, "nextWaveLeft", 0, 1e6, nextWave) ||
        !GameProgress::ReadNumber(state, "waveDelay", kShortestDelay, kFirstInsertionDelay,
                                  delay) ||
        !GameProgress::ReadNumber(state, "pairCheckLeft", 0, pairCheckDelay, pairCheck) ||
        !GameProgress::ReadInteger(state, "rounds", 0, 1 << 20, rounds) ||
        !GameProgress::ReadInteger(state, "removedThisRound", 0, 1 << 20, removed)) {
        return false;
    }
    // Every cube of the block is either queued or shown, once.
    std::vector<bool> seen(cubes.size(), false);
    std::vector<Ref<Cube>> inactive;
    std::vector<ActivatedCubesInfo> active;
    for (const nlohmann::json& entry : *queue) {
        const int64_t index = IndexIn(entry, last);
        if (index < 0 || seen[static_cast<size_t>(index)]) {
            return false;
        }
        seen[static_cast<size_t>(index)] = true;
        inactive.push_back(cubes[static_cast<size_t>(index)]);
    }
    for (const nlohmann::json& entry : *shown) {
        // A malformed entry becomes -1, and the second element is looked at only once the first
        // has proved valid.
        const int64_t index = entry.is_array() && entry.size() == 2 ? IndexIn(entry[0], last) : -1;
        const int64_t original = index >= 0 ? IndexIn(entry[1], last) : -1;
        if (index < 0 || original < 0 || seen[static_cast<size_t>(index)]) {
            return false;
        }
        seen[static_cast<size_t>(index)] = true;
        active.push_back({cubes[static_cast<size_t>(index)], static_cast<int32_t>(original)});
    }
    _inactiveFaceCubes = std::move(inactive);
    _activeFaceCubes = std::move(active);
    _insertedCubes.clear();
    for (const Ref<Cube>& cube : _inactiveFaceCubes) {
        cube->gameObject().SetActive(false);
    }
    for (const ActivatedCubesInfo& info : _activeFaceCubes) {
        info.cube->gameObject().SetActive(true);
    }
    // The saved seconds left become times on the current game clock.
    const float now = Time::time();
    _nextInsertionTime = now + nextWave;
    _insertionTimeDelay = delay;
    _nextPairCheckTime = now + pairCheck;
    // The limit of 1 << 20 checked above makes the narrowing to 32 bits lossless.
    _rounds = static_cast<int32_t>(rounds);
    _blocksRemovedThisRound = static_cast<int32_t>(removed);
    return true;
}
