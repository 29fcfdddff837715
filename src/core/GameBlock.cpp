// Building a block from the pool, laying it out and deciding taps on its cubes.

#include "core/GameBlock.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "audio/SoundManager.h"
#include "core/BlockRotation.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Game.h"
#include "core/GameProgress.h"
#include "core/PictureSearchGameBlock.h"
#include "core/SelectedCube.h"
#include "core/ZoomSlider.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/input/PointerRouter.h"
#include "platform/tween/Ease.h"
#include "ui/ComfortSettings.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

using Brisko::Sound::SoundManager;

namespace {

// Turns a template record into a block object, fills it with pooled cubes at random or saved
// places, and keeps it framed while it is played. CreateBlock ties the block to its game, computes
// the places and then either draws pairs or restores a saved layout. A tap on a cube arrives in
// HandleCubeClicked, which selects the first cube and leaves the second to the game's rules.
// Update drives the game's own step and its status check each frame. Cubes belong to the pool
// throughout: the block borrows them and hands them back in TakeOff and ClearBlock.
struct RotationRecord {
    std::string yaw;
    std::string pitch;
    float rotateSpeed;
};

// A name and its nested children, read once from the record so that the prefab can rebuild the
// hierarchy without the reader.
struct TemplateNode {
    std::string name;
    std::vector<TemplateNode> children;
};

TemplateNode ReadObject(RecordReader& r) {
    TemplateNode node{r.ReadString("name"), {}};
    for (RecordReader& child : r.ReadOptionalObjects("children")) {
        node.children.push_back(ReadObject(child));
    }
    return node;
}

void BuildChildren(Transform& parent, const std::vector<TemplateNode>& children) {
    for (const TemplateNode& child : children) {
        GameObject& object = GameObject::Create(child.name, &parent);
        BuildChildren(object.transform(), child.children);
    }
}

}  // namespace

// Returns a prefab whose builder holds copies of what was read, so it can be instantiated any
// number of times after the reader is gone. Gives null when the record cannot be loaded or did not
// read properly.
std::shared_ptr<const Prefab> GameBlock::LoadTemplate(const std::string& recordName) {
    RecordReader r = RecordReader::Load(recordName);
    if (r.Json() == nullptr) {
        return nullptr;
    }
    TemplateNode root = ReadObject(r);
    std::string holderName;
    bool pictureSearch = false;
    std::optional<RotationRecord> rotation;
    if (auto components = r.ReadOptionalObject("components")) {
        if (auto block = components->ReadOptionalObject("GameBlock")) {
            holderName = block->ReadString("cubesHolder");
        } else if (auto hidden = components->ReadOptionalObject("PictureSearchGameBlock")) {
            holderName = hidden->ReadString("cubesHolder");
            pictureSearch = true;
        }
        if (auto turn = components->ReadOptionalObject("BlockRotation")) {
            rotation = RotationRecord{turn->ReadString("yaw"), turn->ReadString("pitch"),
                                      turn->ReadFloat("rotateSpeed", 5)};
        }
    }
    if (!r.Ok()) {
        return nullptr;
    }
    return std::make_shared<Prefab>(
        Prefab{root.name, [root, holderName, pictureSearch, rotation](GameObject& object) {
                   // The children must exist first, because the holder and the two rotation pivots
                   // are found among them by name.
                   BuildChildren(object.transform(), root.children);
                   GameBlock& block = pictureSearch ? object.AddComponent<PictureSearchGameBlock>()
                                                    : object.AddComponent<GameBlock>();
                   block.cubesHolder = object.transform().Find(holderName);
                   if (rotation) {
                       BlockRotation& turn = object.AddComponent<BlockRotation>();
                       turn.yaw = object.transform().Find(rotation->yaw);
                       turn.pitch = object.transform().Find(rotation->pitch);
                       turn.rotateSpeed = rotation->rotateSpeed;
                   }
               }});
}

// Reads the game, the block size and the cube count, so CreateBlock must set these before calling
// it.
void GameBlock::CubePositions::Initialize(const GameBlock& block) {
    if (block.IsSphere()) {
        // IsSphere has just confirmed that the game and its mode record exist, so both can be used
        // without another test.
        auto owner = block.game.lock();
        cubePositions = SpherePlaces(block.totalCubes, owner->gameType->sphereRadius);
    } else {
        cubePositions = CubePlaces(block.blockSize());
    }
}

// Counts through the grid with x fastest, then y, then z, and shifts it by half the size. For n =
// 3, i = 14 gives x 2, y 1, z 1 and so the place (1, 0, 0). For n = 4 the coordinates run from -2
// to 1, off centre by half a place; PlaceCubePairs adds CUBE_OFFSET for even sizes.
std::vector<Vector3> GameBlock::CubePositions::CubePlaces(int n) {
    std::vector<Vector3> places;
    const int total = n * n * n;
    const int h = n / 2;
    places.reserve(static_cast<size_t>(std::max(total, 0)));
    for (int i = 0; i < total; ++i) {
        int x = i % n;
        int y = (i / n) % n;
        int z = i / (n * n);
        places.emplace_back(static_cast<float>(x - h), static_cast<float>(y - h),
                            static_cast<float>(z - h));
    }
    return places;
}

// Spreads the places along a spiral from the bottom of the sphere to the top: heights are evenly
// spaced, and each place turns by the golden angle from the one before, which keeps neighbours
// from lining up.
std::vector<Vector3> GameBlock::CubePositions::SpherePlaces(int count, float radius) {
    std::vector<Vector3> places;
    places.reserve(static_cast<size_t>(std::max(count, 0)));
    const float n = static_cast<float>(count);
    const float step = 2.0f / n;
    constexpr float kGoldenAngle = 2.3999631f;
    for (int i = 0; i < count; ++i) {
        // The half step keeps places off the poles: four places get the heights -0.75, -0.25, 0.25
        // and 0.75 before the radius is applied.
        float y = step * static_cast<float>(i) - 1.0f + step * 0.5f;
        float r = std::sqrt(1.0f - y * y);
        float a = static_cast<float>(i) * kGoldenAngle;
        places.emplace_back(std::cos(a) * r * radius, y * radius, std::sin(a) * r * radius);
    }
    return places;
}

bool GameBlock::IsSphere() const {
    auto owner = game.lock();
    return owner && owner->gameType && owner->gameType->isSphere;
}

// Used for a new block and for a rebuild. The order matters: the game first, then zoom, size and
// places, then the cubes. False means that there is no catalogue or the layout failed, and the
// holder has not been moved by then.
bool GameBlock::CreateBlock(const Vector3& origin, int size, Game& owner) {
    cubesCollection = CubesCollection::Instance();
    transform().SetPosition(origin);
    // The game must be known before the zoom: the zoom is read for the game's variant.
    game = owner.weak_from_this();
    ZoomSlider::LoadZoomValue();
    SetZoom(ZoomSlider::value());
    _blockSize = size;
    totalCubes = size * size * size;
    isOddNumberBlock = size % 2 != 0;
    cubePositions.Initialize(*this);
    selectedCubes.clear();
    if (!cubesCollection) {
        Log::Error("The design catalogue could not be read; the block is not built");
        return false;
    }
    const GameProgress* saved = owner.restoring();
    // SetZoom may have moved the block, so the layout gets the current position and not the origin
    // passed in.
    if (saved != nullptr ? !RestoreLayout(*saved) : !LayoutCubes(transform().position())) {
        return false;
    }
    if (cubesHolder) {
        // Back to the template's place first (a turned block has moved the holder under a
        // pivot), so that a rebuilt block matches a fresh one and a sphere does not drift.
        if (!_holderHomeKnown) {
            _holderHomeParent = cubesHolder->parent();
            _holderHome = cubesHolder->localPosition();
            _holderHomeRotation = cubesHolder->localRotation();
            _holderHomeKnown = true;
        }
        cubesHolder->SetParent(_holderHomeParent.Get(), false);
        cubesHolder->SetLocalPosition(_holderHome);
        cubesHolder->SetLocalRotation(_holderHomeRotation);
        if (IsSphere()) {
            cubesHolder->Translate({-1, 0, 0});
        }
        // A rebuilt block starts in the start orientation; a new one gets it when its
        // rotation input starts.
        auto* rotation = gameObject().GetComponent<BlockRotation>();
        // The rotation component has its holder only once its input has started, which tells a
        // rebuilt block from a new one.
        if (rotation != nullptr && rotation->cubesHolder) {
            rotation->ResetRotation();
        }
    }
    return true;
}

bool GameBlock::LayoutCubes(const Vector3& origin) {
    transform().SetPosition(origin);
    cubePairs.clear();
    cubes.clear();
    if (!cubesCollection || !cubesCollection->DrawPairsForBlock(totalCubes, cubePairs)) {
        return false;
    }
    PlaceCubePairs();
    return true;
}

// Gives each cube of the drawn pairs a random free place. A block of size 3 has 27 places, loses
// the centre and takes 13 pairs in the remaining 26.
void GameBlock::PlaceCubePairs() {
    auto& free = cubePositions.positionsCopy;
    // Places are used up from a copy, so the computed list stays whole.
    free = cubePositions.cubePositions;
    if (isOddNumberBlock && !IsSphere()) {
        // An exact comparison works because grid places are whole numbers. Spheres have no centre
        // place to remove.
        std::erase(free, Vector3(0, 0, 0));
    }
    const bool even = !isOddNumberBlock;
    cubes.reserve(free.size());
    // The cubes of the pairs that find places leave the pool together, in placing order.
    const size_t placedPairs = std::min(cubePairs.size(), free.size() / 2);
    std::vector<Transform*> moving;
    moving.reserve(placedPairs * 2);
    for (size_t i = 0; i < placedPairs; ++i) {
        moving.push_back(&cubePairs[i].cube1->transform());
        moving.push_back(&cubePairs[i].cube2->transform());
    }
    if (cubesHolder) {
        // Parenting comes before the places are set, since those are local to the holder.
        Transform::SetParentOfAll(moving, *cubesHolder);
    }
    for (const CubePair& pair : cubePairs) {
        if (free.size() < 2) {
            break;
        }
        for (const Ref<Cube>& cube : {pair.cube1, pair.cube2}) {
            auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())));
            Vector3 place = free[pick];
            // A used place is removed at once, so no two cubes can share it.
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
            cube->transform().SetLocalPosition(even ? place + CUBE_OFFSET : place);
            cube->gameObject().SetActive(true);
        }
        cubes.push_back(pair.cube1);
        cubes.push_back(pair.cube2);
    }
}

// Works in two passes: the first finds a pooled cube for each saved one, the second places and
// activates them. If a family or a free pair is missing, it fails before any cube has been moved
// or switched on.
bool GameBlock::RestoreLayout(const GameProgress& progress) {
    cubePairs.clear();
    cubes.clear();
    if (!cubesCollection) {
        return false;
    }
    // Each design takes a pair of the pool and uses both of its cubes before the next pair.
    std::map<std::pair<const Family*, int32_t>, Ref<Cube>> halfUsed;
    std::vector<Ref<Cube>> placed;
    for (const GameProgress::PlacedCube& saved : progress.cubes) {
        std::shared_ptr<Family> family = CubesCollection::GetFamily(saved.family);
        if (!family) {
            return false;
        }
        const auto design = std::make_pair(family.get(), saved.member);
        Ref<Cube> cube;
        if (auto half = halfUsed.find(design); half != halfUsed.end()) {
            cube = half->second;
            halfUsed.erase(half);
        } else {
            const auto& byFamily = cubesCollection->cubePairsByFamily();
            auto pairs = byFamily.find(family.get());
            const CubePair* free = nullptr;
            if (pairs != byFamily.end()) {
                for (const CubePair& pair : pairs->second) {
                    // Cubes are activated only in the second pass, so the active test cannot yet
                    // show that a pair was taken in this one; the list of taken pairs does.
                    const bool lent =
                        std::find(cubePairs.begin(), cubePairs.end(), pair) != cubePairs.end();
                    if (pair.cube1 && pair.cube2 && !lent &&
                        pair.cube1->familyMemberIndex == saved.member &&
                        !pair.cube1->gameObject().activeSelf() &&
                        !pair.cube2->gameObject().activeSelf()) {
                        free = &pair;
                        break;
                    }
                }
            }
            if (free == nullptr) {
                return false;
            }
            cubePairs.push_back(*free);
            cube = free->cube1;
            halfUsed[design] = free->cube2;
        }
        placed.push_back(cube);
    }
    // Place i belongs to cube i, so both lists must keep the same order.
    for (size_t i = 0; i < placed.size(); ++i) {
        Cube& cube = *placed[i];
        cube.transform().SetParent(cubesHolder.Get(), false);
        cube.transform().SetLocalPosition(progress.cubes[i].place);
        cube.restPlace = progress.cubes[i].place;
        cube.gameObject().SetActive(true);
    }
    cubes = std::move(placed);
    return true;
}

void GameBlock::ImplodeCubes(float duration) {
    // Passes on the time at which the assembly ends.
    _redeal.Restart(Time::time() + duration);
    for (const Ref<Cube>& cube : cubes) {
        if (cube) {
            cube->DoAssembleAnimation(duration, Ease::OutBounce);
        }
    }
}

void GameBlock::ClearBlock() {
    if (cubesCollection) {
        for (const Ref<Cube>& cube : cubes) {
            if (cube) {
                cubesCollection->ReturnToPool(*cube);
            }
        }
    }
    cubes.clear();
    cubePairs.clear();
    _hinted = {};
}

void GameBlock::AddSelectedCube(Cube& cube) {
    selectedCubes.emplace_back(cube);
    cube.StartPulse();
}

// The event is raised before the selection is emptied, so handlers still find it on the block.
// Whatever they do to it, nothing is selected afterwards.
void GameBlock::Deselect() {
    if (OnCubeDeselected.HasSubscribers()) {
        // The handlers get a copy, so one of them may change the selection; the copy's room is
        // kept from tap to tap (a deselect nested in a handler makes its own).
        std::vector<Ref<Cube>> deselected = std::move(_deselectedBuffer);
        deselected.assign(selectedCubes.begin(), selectedCubes.end());
        OnCubeDeselected.Raise(deselected);
        deselected.clear();
        _deselectedBuffer = std::move(deselected);
    }
    selectedCubes.clear();
    SelectedCube::HideCube(0.25f);
}

// The burst is started before the cube goes back to the pool. The cube leaves the list of cubes
// but its pair stays in cubePairs.
void GameBlock::TakeOff(Cube& cube) {
    cube.Disintegrate();
    std::erase(cubes, Ref<Cube>(cube));
    if (cubesCollection) {
        cubesCollection->ReturnToPool(cube);
    }
}

// Clears the selection directly, so no deselection event is raised for a matched pair and the
// caller hides the selected picture.
void GameBlock::RemoveMatchingCubes(Cube& cube) {
    Ref<Cube> selected = selectedCubes.empty() ? Ref<Cube>() : selectedCubes.front();
    if (selected) {
        TakeOff(*selected);
    }
    TakeOff(cube);
    selectedCubes.clear();
}

void GameBlock::RemoveSpecificCubes(Cube& cube1, Cube& cube2) {
    // Deselecting first lets the event's handlers stop a pulse while the cubes are still on the
    // block.
    Deselect();
    TakeOff(cube1);
    TakeOff(cube2);
    selectedCubes.clear();
}

// Radius of a sphere around the block's centre that holds it in any orientation. It shrinks as
// outer cubes go: size 4 at scale 1 is at most about 3.46, and with the farthest cube 2 away it is
// 2 + 0.87 = 2.87.
float GameBlock::BoundingRadius() const {
    auto owner = game.lock();
    const float scale = transform().lossyScale().x;
    // A cube's own corners reach this far from its centre.
    const float cubeReach = 0.5f * std::sqrt(3.0f) * scale;
    float layout = 0.5f * std::sqrt(3.0f) * static_cast<float>(_blockSize) * scale;
    if (owner && owner->gameType && owner->gameType->isSphere) {
        // The sphere's holder sits one place off the block's centre.
        layout = (owner->gameType->sphereRadius + 1) * scale + cubeReach;
    }
    const Vector3 centre = transform().position();
    float reach = 0;
    for (const Ref<Cube>& cube : cubes) {
        if (cube && cube->gameObject().activeInHierarchy()) {
            reach = std::max(reach, glm::distance(cube->transform().position(), centre));
        }
    }
    // The full layout is the upper limit, so a cube that is for a moment farther out does not
    // enlarge the frame. With no active cube one cube's reach remains.
    return std::min(layout, reach + cubeReach);
}

// Turns a zoom value into a position: 0 is the far depth, 1 the nearest allowed one. With far 30,
// near 10 and zoom 0.25 the depth is 30 - 20 * 0.25 = 25. Without a game or mode record the block
// stays where it is.
void GameBlock::SetZoom(float zoomValue) {
    auto owner = game.lock();
    if (!owner || !owner->gameType) {
        return;
    }
    const GameType& type = *owner->gameType;
    Vector3 position = transform().position();
    float nearDepth = type.zoomNear;
    Vector2 shift{0, 0};
    // Remembered together with the radius so that Update can tell when the framing is out of date.
    _framedArea = ViewFit::FreeArea();
    _framedRadius = BoundingRadius();
    Camera* camera = Camera::main();
    if (_framedArea && camera != nullptr) {
        // Nothing of the block goes under the interface: centred on the free area, and at
        // the nearest zoom still whole inside it.
        const ViewFit::Placement fit = ViewFit::Fit(*camera, *_framedArea, _framedRadius);
        shift = fit.shift;
        // The limits are sorted because std::clamp needs the lower one first, whichever of near
        // and far is larger.
        nearDepth = std::clamp(fit.fitDepth, std::min(type.zoomNear, type.zoomFar),
                               std::max(type.zoomNear, type.zoomFar));
    }
    position.z = type.zoomFar + (nearDepth - type.zoomFar) * zoomValue;
    // The shift is multiplied by the depth, so it must follow the depth's calculation: 0.1 at
    // depth 25 moves the block by 2.5.
    position.x = type.origin.x + shift.x * position.z;
    position.y = type.origin.y + shift.y * position.z;
    transform().SetPosition(position);
}

void GameBlock::OnEnable() {
    _clickedToken = Cube::OnClicked.Subscribe([this](Cube& cube) { HandleCubeClicked(cube); });
    PointerRouter::AddLayer(_backgroundTap, kBackgroundTapOrder);
}

// Undoes OnEnable step by step; both the click handler and the tap layer refer to this block and
// must not stay registered while it is off.
void GameBlock::OnDisable() {
    Cube::OnClicked.Unsubscribe(_clickedToken);
    PointerRouter::RemoveLayer(_backgroundTap);
}

// A new hint replaces the one being shown, along with its end time.
void GameBlock::ShowHint(Cube& first, Cube& second, float seconds) {
    _hinted = {Ref<Cube>(&first), Ref<Cube>(&second)};
    _hintUntil = Time::time() + seconds;
}

std::vector<Ref<Cube>> GameBlock::hintedCubes() const {
    std::vector<Ref<Cube>> shown;
    for (const Ref<Cube>& cube : _hinted) {
        if (cube) {
            shown.push_back(cube);
        }
    }
    return shown;
}

void GameBlock::LateUpdate() {
    // The selection is outlined only while exactly one cube is selected; otherwise the outline is
    // given null.
    Cube* selected = selectedCubes.size() == 1 ? selectedCubes.front().Get() : nullptr;
    // A hint ends with its time, or as soon as one of its cubes leaves the block.
    const bool hintGoes =
        Time::time() >= _hintUntil || std::any_of(_hinted.begin(), _hinted.end(), [](auto& c) {
            return !c || !c->gameObject().activeInHierarchy();
        });
    if (hintGoes) {
        _hinted = {};
    }
    if (cubesHolder) {
        _outline.Follow(selected, *cubesHolder);
        for (size_t i = 0; i < _hinted.size(); ++i) {
            _hintOutlines[i].Follow(_hinted[i].Get(), *cubesHolder);
        }
    }
}

bool GameBlock::BackgroundTap::PointerDown(const PointerEvent&) {
    // Only a press that could give a selection up is taken; the turning gesture sees every
    // press either way.
    GameBlock* block = &_block;
    return block->selectedCubes.size() == 1 &&
           UIManager::GetState() == UIManager::State::gameInProgress;
}

void GameBlock::BackgroundTap::PointerUp(const PointerEvent& event) {
    GameBlock* block = &_block;
    // The conditions are tested again on release, because the state or the selection can change
    // while the pointer is down. A press that moved as far as kTapDistance is no tap.
    if (event.phase == PointerEvent::Phase::Cancel ||
        UIManager::GetState() != UIManager::State::gameInProgress ||
        glm::distance(event.position, event.pressPosition) >= Cube::kTapDistance ||
        block->selectedCubes.size() != 1) {
        return;
    }
    Ref<Cube> selected = block->selectedCubes.front();
    if (selected) {
        // Tapping the background acts as a second tap on the selected cube, which the base rule in
        // Game::CheckForCubeMatch answers by deselecting it.
        block->HandleCubeClicked(*selected);
    }
}

void GameBlock::Update() {
    // The locked pointer keeps the game alive to the end of this step, even if it stops being
    // current on the way.
    auto owner = game.lock();
    if (!owner) {
        return;
    }
    owner->Update();
    // Reduced motion chosen while a cube is selected: the frame alone shows it from now on.
    if (ComfortSettings::reducedMotion()) {
        for (const Ref<Cube>& selected : selectedCubes) {
            if (selected && selected->IsPulsing()) {
                selected->StopPulse();
            }
        }
    }
    // A new free area (a resized window) or a block that has shrunk is framed again.
    if (ViewFit::FreeArea() != _framedArea ||
        (_framedArea && std::abs(BoundingRadius() - _framedRadius) > kReframeRadiusStep)) {
        SetZoom(ZoomSlider::value());
    }
    bool messageShown = MessageDialogWindow::Instance && MessageDialogWindow::Instance->isShown();
    // The status check and the new dealing rest while a message is shown or another state is
    // active; the game's own Update above runs regardless.
    if (UIManager::GetState() == UIManager::State::gameInProgress && !messageShown) {
        owner->CheckGameStatus();
        _redeal.Update(*this, *owner);
        // A running game's clocks and checks move on with every frame.
        FrameDemand::Within(0);
    }
}

// With nothing selected the tapped cube becomes the selection; with one selected the game decides
// the pair. Taps are ignored while designs are being dealt again, and one that the mode refuses
// only sounds the error and leaves the selection alone.
void GameBlock::HandleCubeClicked(Cube& cube) {
    auto owner = game.lock();
    if (!owner || _redeal.isDealing()) {
        return;
    }
    if (!owner->ValidateCubeClick(cube)) {
        SoundManager::PlaySFX(SoundManager::BlockErrorSFX, 1);
        return;
    }
    if (selectedCubes.size() == 1) {
        if (owner->CheckForCubeMatch(cube) == Game::MatchType::matchedPair) {
            // Raised after the check has returned, when both cubes have left the block under the
            // base rule.
            Game::PairMatched.Raise(*owner);
        }
        return;
    }
    if (selectedCubes.size() >= 2) {
        Log::Error("More than 2 cubes selected, this shouldn't happen");
        Deselect();
        return;
    }
    SoundManager::PlaySFX(SoundManager::CubeSelectedSFX, 1);
    AddSelectedCube(cube);
    SelectedCube::ShowCube(cube.textureIndex());
}
