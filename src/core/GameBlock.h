#pragma once
// The block of cubes a game clears: its layout, its fly-in and the handling of taps on cubes.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BlockRedeal.h"
#include "core/CubePair.h"
#include "core/SelectionOutline.h"
#include "core/ViewFit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/input/PointerLayer.h"

class Cube;
class CubesCollection;
class Game;
struct GameProgress;
struct Prefab;

/// The component on the block object. It borrows pairs from the catalogue's pool, places them
/// and hands the second tapped cube to its game.
class GameBlock : public Component {
public:
    /// The places of a block.
    class CubePositions {
    public:
        /// Every place, in the holder's local space, before the even-size offset.
        std::vector<Vector3> cubePositions;
        /// The places still free while a layout runs.
        std::vector<Vector3> positionsCopy;
        /// Fills `cubePositions` for `block`: a lattice, or a spiral on a sphere when the
        /// current game's mode is a sphere.
        void Initialize(const GameBlock& block);
        /// The lattice of an `n` edge block, x fastest, then y, then z, centred by n / 2.
        static std::vector<Vector3> CubePlaces(int n);
        /// `count` points of a golden-angle spiral on a sphere of `radius`.
        static std::vector<Vector3> SpherePlaces(int count, float radius);
    };

    /// Half a place: centres the lattice of an even block.
    static inline const Vector3 CUBE_OFFSET{0.5f, 0.5f, 0.5f};
    /// Raised with the cubes being deselected each time a block deselects.
    static inline Event<const std::vector<Ref<Cube>>&> OnCubeDeselected{ClassWideEvent{}};

    /// The block template made from a template record (for example "GameBlockPrefab").
    static std::shared_ptr<const Prefab> LoadTemplate(const std::string& recordName);

    std::shared_ptr<CubesCollection> cubesCollection;
    /// Parent of the placed cubes; what the player turns.
    Ref<Transform> cubesHolder;
    /// Every pair drawn for this block, placed or not.
    std::vector<CubePair> cubePairs;
    /// The cubes on the block that have not been removed, pair by pair.
    std::vector<Ref<Cube>> cubes;
    CubePositions cubePositions;
    int totalCubes = 0;
    bool isOddNumberBlock = false;
    /// The game that owns the block.
    std::weak_ptr<Game> game;
    /// The selected cubes (normally none or one).
    std::vector<Ref<Cube>> selectedCubes;

    /// Cubes along an edge.
    int blockSize() const { return _blockSize; }
    /// True when the owning game's mode uses the sphere shape.
    bool IsSphere() const;

    /// Builds the block at `origin` for `owner`; false (error logged) when no pairs can be drawn.
    virtual bool CreateBlock(const Vector3& origin, int size, Game& owner);
    /// Draws the pairs and puts each cube on a random free place.
    virtual bool LayoutCubes(const Vector3& origin);
    /// Puts cubes of the saved designs on the saved places, in the saved order, taking them
    /// from the pool; false (nothing placed) when the pool cannot give one of them.
    bool RestoreLayout(const GameProgress& progress);
    /// Starts the bouncing fly-in of every cube.
    virtual void ImplodeCubes(float duration);
    /// Returns every cube to the pool; the selection is left alone.
    void ClearBlock();
    /// Selects a cube and starts its pulse.
    void AddSelectedCube(Cube& cube);
    /// Tells the subscribers which cubes lose the selection and empties it.
    void Deselect();
    /// Removes the selected cube and `cube` (a found pair) without a deselection event.
    void RemoveMatchingCubes(Cube& cube);
    /// Deselects, then removes the two cubes.
    void RemoveSpecificCubes(Cube& cube1, Cube& cube2);
    /// Sets the block's depth between the mode's far (0) and near (1) depths. While the in-game
    /// menu reports the area it leaves free, the block is centred on that area and the near
    /// depth is no nearer than where the block's cubes still fit inside it.
    void SetZoom(float zoomValue);
    /// The radius around the block's centre that its shown cubes take (world units), never
    /// more than the whole layout's, so cubes flying in do not count their far start.
    float BoundingRadius() const;
    /// True while a block that cannot be turned deals its designs again (taps are ignored).
    bool IsDealing() const { return _redeal.isDealing(); }
    /// How many times this block has dealt its designs again.
    int deals() const { return _redeal.deals(); }
    /// The frame shown around the selected cube.
    const SelectionOutline& selectionOutline() const { return _outline; }
    /// Frames `first` and `second` (a hint) for `seconds` of game time, or until one goes.
    void ShowHint(Cube& first, Cube& second, float seconds);
    /// The cubes a hint frames right now (none when no hint shows).
    std::vector<Ref<Cube>> hintedCubes() const;
    /// Where taps that meet no cube and no control arrive, after the interface and the scene.
    static constexpr int kBackgroundTapOrder = 200;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Puts the selection's frame around the selected cube once the frame's tweens have run.
    void LateUpdate() override;

    /// Decides a tap on a cube (selection, match check or error).
    void HandleCubeClicked(Cube& cube);
    /// Puts the drawn pairs on random free places, pair by pair, while two places are free;
    /// the centre of an odd lattice stays empty. The rest stay in the pool.
    void PlaceCubePairs();

private:
    /// How much the block's radius must change before the zoom is framed again.
    static constexpr float kReframeRadiusStep = 0.25f;

    /// A tap on empty space (no cube, no control) while a cube is selected counts as a tap on
    /// the selected cube: it gives the selection up, as the selected cube's own tap does.
    class BackgroundTap final : public PointerLayer {
    public:
        explicit BackgroundTap(GameBlock& block) : _block(block) {}
        bool PointerDown(const PointerEvent& event) override;
        void PointerUp(const PointerEvent& event) override;

    private:
        // The block this layer is part of; it is in the router only while the block is enabled.
        GameBlock& _block;
    };

    void TakeOff(Cube& cube);

    int _blockSize = 6;
    EventToken _clickedToken;
    BlockRedeal _redeal;
    SelectionOutline _outline;
    std::array<SelectionOutline, 2> _hintOutlines{SelectionOutline(SelectionOutline::Look::hint),
                                                  SelectionOutline(SelectionOutline::Look::hint)};
    std::array<Ref<Cube>, 2> _hinted;
    float _hintUntil = 0;
    // What the zoom was last framed for, so a change of either frames it again.
    float _framedRadius = -1;
    std::optional<ViewFit::Area> _framedArea;
    BackgroundTap _backgroundTap{*this};
    bool _holderHomeKnown = false;
    Vector3 _holderHome{0, 0, 0};
    Ref<Transform> _holderHomeParent;
    Quaternion _holderHomeRotation{1, 0, 0, 0};
    // The room of the list a deselect hands its handlers, kept between taps.
    std::vector<Ref<Cube>> _deselectedBuffer;
};
