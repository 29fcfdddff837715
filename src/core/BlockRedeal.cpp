// The dead-end check of fixed blocks and the shuffle that ends a dead end.

#include "core/BlockRedeal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "audio/SoundManager.h"
#include "core/Cube.h"
#include "core/CubeSight.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/GameType.h"
#include "core/ZoomSlider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/tween/TransformTween.h"
#include "ui/ComfortSettings.h"
#include "ui/IListExtensions.h"

using Brisko::Sound::SoundManager;

namespace {

/// How small the cubes get halfway through the shuffle.
constexpr float kDipScale = 0.55f;
/// Above this many cubes a block always shows two of them; moving cubes is not tried.
constexpr size_t kMaxCubesToMove = 64;

bool SamePlace(const Vector3& a, const Vector3& b) {
    return glm::distance(a, b) < 1e-3f;
}

int VisibleCount(const GameBlock& block, const Vector3& eye) {
    std::vector<bool> visible = CubeSight::VisibleCubes(block, eye);
    return static_cast<int>(std::count(visible.begin(), visible.end(), true));
}

/// The block's places in the holder's space that no cube holds.
std::vector<Vector3> FreePlaces(const GameBlock& block, const std::vector<Vector3>& held) {
    std::vector<Vector3> free;
    const bool even = !block.isOddNumberBlock;
    for (const Vector3& place : block.cubePositions.cubePositions) {
        if (block.isOddNumberBlock && !block.IsSphere() && place == Vector3(0, 0, 0)) {
            continue;
        }
        Vector3 local = even ? place + GameBlock::CUBE_OFFSET : place;
        bool taken = std::any_of(held.begin(), held.end(),
                                 [&](const Vector3& h) { return SamePlace(h, local); });
        if (!taken) {
            free.push_back(local);
        }
    }
    return free;
}

/// Moves hidden cubes to free places until at least two cubes can be seen. Leaves the cubes
/// at their new places and writes them into `places`; false when it cannot be done.
bool BringTwoIntoSight(GameBlock& block, const Vector3& eye, std::vector<Vector3>& places) {
    std::vector<Vector3> free = FreePlaces(block, places);
    IListExtensions::Shuffle(free);
    std::vector<bool> visible = CubeSight::VisibleCubes(block, eye);
    for (size_t i = 0; i < block.cubes.size(); ++i) {
        if (visible[i] || !block.cubes[i]) {
            continue;
        }
        Transform& t = block.cubes[i]->transform();
        for (size_t f = 0; f < free.size(); ++f) {
            t.SetLocalPosition(free[f]);
            if (VisibleCount(block, eye) >= 2) {
                std::swap(places[i], free[f]);
                return true;
            }
        }
        t.SetLocalPosition(places[i]);
    }
    return false;
}

}  // namespace

void BlockRedeal::Restart(float settledAt) {
    _busyUntil = settledAt;
    _checkedCount = std::numeric_limits<size_t>::max();
    _recheck = true;
    _inARow = 0;
}

bool BlockRedeal::isDealing() const {
    return _deals > 0 && Time::time() < _busyUntil;
}

void BlockRedeal::Update(GameBlock& block, const Game& game) {
    if (!game.gameType || !game.gameType->isFixed || !game.CanDealAgain()) {
        return;
    }
    // Nothing is judged while cubes move, a cube pulses (its partner may be behind it) or the
    // zoom is held.
    if (Time::time() < _busyUntil || block.cubes.size() < 2 || !block.selectedCubes.empty() ||
        ZoomSlider::zooming) {
        return;
    }
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    const float depth = block.transform().position().z;
    if (block.cubes.size() != _checkedCount) {
        _inARow = 0;
    } else if (!_recheck && depth == _checkedDepth) {
        return;
    }
    _checkedCount = block.cubes.size();
    _checkedDepth = depth;
    _recheck = false;
    const Vector3 eye = camera->transform().position();
    if (CubeSight::HasVisiblePair(block, eye)) {
        return;
    }
    if (_inARow >= kMaxDealsInARow) {
        return;
    }
    ++_inARow;
    std::optional<std::vector<Vector3>> places = Deal(block, eye);
    if (!places) {
        Log::Warning("No arrangement of the " + std::to_string(block.cubes.size()) +
                     " cubes left shows a pair");
        return;
    }
    Animate(block, *places);
    ++_deals;
    _busyUntil = Time::time() + kDuration;
    // The new places are judged again once the cubes stand on them.
    _recheck = true;
    SoundManager::PlaySFX(SoundManager::HighlightSlotSFX, 0.6f);
}

std::optional<std::vector<Vector3>> BlockRedeal::Deal(GameBlock& block, const Vector3& eye) {
    const size_t n = block.cubes.size();
    std::vector<Vector3> places(n);
    for (size_t i = 0; i < n; ++i) {
        if (!block.cubes[i]) {
            return std::nullopt;
        }
        places[i] = block.cubes[i]->transform().localPosition();
    }
    const std::vector<Vector3> before = places;
    std::vector<bool> visible = CubeSight::VisibleCubes(block, eye);
    if (std::count(visible.begin(), visible.end(), true) < 2) {
        bool moved = n <= kMaxCubesToMove && BringTwoIntoSight(block, eye, places);
        if (moved) {
            visible = CubeSight::VisibleCubes(block, eye);
        }
        for (size_t i = 0; i < n; ++i) {
            block.cubes[i]->transform().SetLocalPosition(before[i]);
        }
        if (!moved) {
            return std::nullopt;
        }
    }
    // Who sees what depends only on which places are held, and dealing keeps them all held.
    std::vector<size_t> seenPlaces;
    for (size_t i = 0; i < n; ++i) {
        if (visible[i]) {
            seenPlaces.push_back(i);
        }
    }
    // owner[p]: the cube dealt to place p.
    std::vector<size_t> owner(n);
    for (size_t i = 0; i < n; ++i) {
        owner[i] = i;
    }
    IListExtensions::Shuffle(owner);
    std::unordered_map<int32_t, std::vector<size_t>> cubesOfDesign;
    for (size_t i = 0; i < n; ++i) {
        cubesOfDesign[block.cubes[i]->textureIndex()].push_back(i);
    }
    std::unordered_map<int32_t, int> seenOfDesign;
    bool pairSeen = false;
    for (size_t p : seenPlaces) {
        pairSeen = pairSeen || ++seenOfDesign[block.cubes[owner[p]]->textureIndex()] >= 2;
    }
    if (!pairSeen) {
        // Put one pair, of a design drawn at random, on two places that can be seen.
        std::vector<int32_t> designs;
        for (const auto& [design, members] : cubesOfDesign) {
            if (members.size() >= 2) {
                designs.push_back(design);
            }
        }
        if (designs.empty()) {
            return std::nullopt;
        }
        std::sort(designs.begin(), designs.end());
        const std::vector<size_t>& pair = cubesOfDesign[designs[static_cast<size_t>(
            Random::Range(0, static_cast<int>(designs.size())))]];
        IListExtensions::Shuffle(seenPlaces);
        for (int k = 0; k < 2; ++k) {
            size_t cube = pair[static_cast<size_t>(k)];
            size_t target = seenPlaces[static_cast<size_t>(k)];
            auto from =
                static_cast<size_t>(std::find(owner.begin(), owner.end(), cube) - owner.begin());
            std::swap(owner[from], owner[target]);
        }
    }
    std::vector<Vector3> dealt(n);
    for (size_t p = 0; p < n; ++p) {
        dealt[owner[p]] = places[p];
    }
    return dealt;
}

void BlockRedeal::Animate(GameBlock& block, const std::vector<Vector3>& places) {
    for (size_t i = 0; i < block.cubes.size(); ++i) {
        Cube* cube = block.cubes[i].Get();
        if (cube == nullptr) {
            continue;
        }
        Transform& t = cube->transform();
        Tween::Kill(t);
        cube->restPlace = places[i];
        t.SetLocalScale(Vector3(1));
        // With reduced motion the cubes are in their new places at once and fade in there.
        if (ComfortSettings::reducedMotion()) {
            t.SetLocalPosition(places[i]);
            cube->AppearAndFadeIn(kDuration);
            continue;
        }
        TransformTween::LocalMove(t, places[i], kDuration).SetEase(Ease::InOutCubic);
        // Down and back up again: one tween played there and back.
        TransformTween::Scale(t, kDipScale, kDuration * 0.5f)
            .SetEase(Ease::OutQuad)
            .SetLoops(2, LoopType::Yoyo);
    }
}
