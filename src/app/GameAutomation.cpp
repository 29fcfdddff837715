#include "app/GameAutomation.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "ads/AdManager.h"
#include "ads/AdPlacement.h"
#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "collection/DailyBonusManager.h"
#include "collection/TreasureChestReward.h"
#include "config/RemoteConfigManager.h"
#include "core/Cube.h"
#include "core/CubeBuilder.h"
#include "core/CubeSight.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/GameResume.h"
#include "core/GameType.h"
#include "core/MatchIt.h"
#include "core/PictureSearch.h"
#include "core/PointsGame.h"
#include "core/TimedGame.h"
#include "core/ViewFit.h"
#include "core/ZoomSlider.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuietWork.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/Physics.h"
#include "platform/input/Screen.h"
#include "ui/BlockCurtain.h"
#include "ui/CoroutineHost.h"
#include "ui/HelpWindow.h"
#include "ui/UIManager.h"
#include "ui/menu/HintButton.h"
#include "ui/menu/ResumeGameButton.h"

namespace GameAutomation {
namespace {

using State = UIManager::State;

/// The delay between the options window closing and the game being made.
constexpr float kStartDelay = 0.25f;
/// Extra time after the fly-in before the bot trusts the cubes' places.
constexpr double kSettleSeconds = 0.3;
/// Turns in a row without finding a pair before the bot gives up.
constexpr int kMaxFruitlessTurns = 48;
/// Turns in match-it before the bot passes on a target it cannot find.
constexpr int kTurnsBeforePass = 8;
/// Frames the bot waits for a pair's second cube to come out from behind the pulsing first.
constexpr int kPartnerPatienceFrames = 45;
/// Fresh looks at a fixed block that shows no pair before the bot gives up on it.
constexpr int kFixedRetries = 3;

Routine CreateAfterDelay(std::shared_ptr<GameType> type) {
    co_await CoroutineHost::GetWait(kStartDelay);
    std::shared_ptr<Game> game = type->CreateGameInstance();
    if (game) {
        game->CreateGame(type);
    } else {
        Log::Error("Unable to create game " + type->assetName);
    }
}

GameBlock* CurrentBlock() {
    const auto& game = Game::current();
    return game ? game->gameBlock.Get() : nullptr;
}

bool GameHasEnded(State state) {
    switch (state) {
        case State::pointsGameWon:
        case State::timedGameWon:
        case State::gameLost:
        case State::hiScore:
        case State::treasureChest:
        case State::gameOverChoices:
            return true;
        default:
            return false;
    }
}

using CubeSight::Occluder;
using CubeSight::OccludersOf;

/// Where a tap reaches `cube` on the face the camera sees best, if anywhere. With
/// `occluders`, only those cubes can hide it (fast); without, every collider of the scene
/// is asked, as a real tap would be.
std::optional<Vector2> TapPointOf(const Cube& cube, const std::vector<Occluder>* occluders) {
    Camera* camera = Camera::main();
    auto* collider = cube.gameObject().GetComponent<BoxCollider>();
    if (camera == nullptr || collider == nullptr || !cube.gameObject().activeInHierarchy()) {
        return std::nullopt;
    }
    Vector3 eye = camera->transform().position();
    // What lies under the banner's strip at the bottom cannot be tapped.
    Vector2 window = camera->viewSize();
    auto onScreen = [&](const Vector3& centre, Vector2& point) {
        Vector3 screen = camera->WorldToScreenPoint(centre);
        point = {screen.x, screen.y};
        return screen.z > 0 && point.x >= 0 && point.y >= 0 && point.x < window.x &&
               point.y < window.y;
    };
    if (occluders != nullptr) {
        // The same lines of sight the game judges a fixed block by, so the two agree.
        for (const CubeSight::SeenFace& face : CubeSight::SeenFaces(cube, eye, *occluders)) {
            Vector2 point;
            if (onScreen(face.centre, point)) {
                return point;
            }
        }
        return std::nullopt;
    }
    const Transform& t = cube.transform();
    std::optional<Vector2> best;
    float bestFacing = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 offset(0);
            offset[axis] = side * std::abs(collider->size[axis]) * 0.5f;
            Vector3 centre = t.TransformPoint(collider->center + offset);
            Vector3 normal = glm::normalize(t.TransformDirection(offset));
            Vector3 toEye = eye - centre;
            float distance = glm::length(toEye);
            float facing = distance > 0 ? glm::dot(normal, toEye / distance) : 0;
            Vector2 point;
            if (facing <= bestFacing || !onScreen(centre, point)) {
                continue;
            }
            // A point under the interface would go to the interface, not to the cube.
            Ray ray = camera->ScreenPointToRay(point);
            RaycastHit hit;
            if (EventSystem::IsOverUI(point) || !Physics::Raycast(ray, hit) ||
                hit.collider.Get() != collider) {
                continue;
            }
            best = point;
            bestFacing = facing;
        }
    }
    return best;
}

/// True when the two cubes are close enough for one's pulse to cover the other.
bool AreNeighbours(const Cube& a, const Cube& b, const std::vector<Occluder>& near) {
    const Occluder* oa = nullptr;
    const Occluder* ob = nullptr;
    for (const Occluder& o : near) {
        oa = o.cube == &a ? &o : oa;
        ob = o.cube == &b ? &o : ob;
    }
    if (oa == nullptr || ob == nullptr) {
        return false;
    }
    return glm::distance(oa->centre, ob->centre) < (oa->radius + ob->radius) * 0.75f;
}

/// The same, checked against the whole scene once the fast look has found it.
std::optional<Vector2> ConfirmedTapPoint(const Cube& cube, const std::vector<Occluder>& near) {
    std::optional<Vector2> at = TapPointOf(cube, &near);
    return at ? TapPointOf(cube, nullptr) : std::nullopt;
}

}  // namespace

std::string Resume() {
    if (!GameResume::HasSavedGame()) {
        return GameResume::HasStoredRecord()
                   ? "the saved game does not fit this version (it is kept)"
                   : "there is no saved game";
    }
    if (!GameResume::CanResume()) {
        return "a saved game is resumed from the main menu with no window open";
    }
    if (!ResumeGameButton::ResumeSavedGame()) {
        return GameResume::HasStoredRecord()
                   ? "the saved game does not fit this version (it is kept)"
                   : "the saved game could not be read and was dropped";
    }
    return {};
}

std::string Start(const StartRequest& request) {
    std::shared_ptr<GameType> type = GameType::Load(request.mode);
    if (!type) {
        return "no game mode named '" + request.mode + "'";
    }
    if (request.sphere && !type->allowSphereShape) {
        return "the mode " + request.mode + " has no sphere shape";
    }
    // A start while a game exists ends that game as quitting does, so its block cannot
    // outlive it.
    if (const auto& running = Game::current()) {
        running->SaveGameState();
        running->Dispose();
    }
    type->isSphere = request.sphere;
    type->isFixed = request.fixed;
    // As the start button does: what the block draws is uploaded and prepared within the pause.
    Renderer::Current().PreparePending();
    QuietWork::RunPending();
    CoroutineHost::StartCR(CreateAfterDelay(type));
    return {};
}

std::optional<Vector2> CubeTapPoint(int index, std::string& error) {
    GameBlock* block = CurrentBlock();
    if (block == nullptr) {
        error = "no game is running";
        return std::nullopt;
    }
    if (index < 0 || index >= static_cast<int>(block->cubes.size())) {
        error = "cube " + std::to_string(index) + " is not on the block (it has " +
                std::to_string(block->cubes.size()) + " cubes)";
        return std::nullopt;
    }
    const Ref<Cube>& cube = block->cubes[static_cast<size_t>(index)];
    std::optional<Vector2> point = cube ? TapPointOf(*cube, nullptr) : std::nullopt;
    if (!point) {
        error = "cube " + std::to_string(index) + " cannot be seen";
    }
    return point;
}

namespace {

/// Hundredths, so that places and turns compare across runs despite float noise.
std::string Rounded(float value) {
    return std::to_string(std::lround(value * 100.0f));
}

/// The lines of `print progress`: what a saved game keeps, in a form two runs can compare.
std::vector<std::pair<std::string, std::string>> ProgressLines(Game* game) {
    std::vector<std::pair<std::string, std::string>> lines;
    GameBlock* block = game != nullptr ? game->gameBlock.Get() : nullptr;
    if (block == nullptr || !game->gameType) {
        return {{"progress.mode", ""}};
    }
    const GameType& type = *game->gameType;
    lines.emplace_back("progress.mode", type.assetName + (type.isSphere ? " sphere" : " cube") +
                                            (type.isFixed ? " fixed" : " free"));
    // FNV-1a over every cube's design and resting place, in the block's order.
    uint64_t hash = 14695981039346656037ull;
    for (const Ref<Cube>& cube : block->cubes) {
        std::string entry;
        if (cube) {
            entry = std::to_string(cube->textureIndex()) + ":" + Rounded(cube->restPlace.x) + "," +
                    Rounded(cube->restPlace.y) + "," + Rounded(cube->restPlace.z) + ";";
        }
        for (char c : entry) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    lines.emplace_back("progress.layout", std::to_string(hash));
    if (block->cubesHolder) {
        const Quaternion q = block->cubesHolder->rotation();
        lines.emplace_back("progress.rotation", Rounded(q.w) + "," + Rounded(q.x) + "," +
                                                    Rounded(q.y) + "," + Rounded(q.z));
    }
    lines.emplace_back("progress.zoom", Rounded(ZoomSlider::value()));
    if (auto* points = dynamic_cast<PointsGame*>(game)) {
        lines.emplace_back("progress.combo", std::to_string(points->comboCount()));
        lines.emplace_back("progress.bonus", std::to_string(points->collectionBonus()));
    }
    if (auto* matchIt = dynamic_cast<MatchIt*>(game)) {
        lines.emplace_back("progress.passes", std::to_string(matchIt->remainingPasses()));
        lines.emplace_back("progress.fill", Rounded(matchIt->timerFillAmount));
    }
    if (auto* search = dynamic_cast<PictureSearch*>(game)) {
        lines.emplace_back("progress.revealed", std::to_string(search->revealedCubes.size()));
        lines.emplace_back("progress.peek", std::to_string(search->sameCubesClicked));
    }
    if (auto* builder = dynamic_cast<CubeBuilder*>(game)) {
        lines.emplace_back("progress.queue", std::to_string(builder->inactiveFaceCubes().size()));
        lines.emplace_back("progress.shown", std::to_string(builder->activeFaceCubes().size()));
        lines.emplace_back("progress.rounds", std::to_string(builder->rounds()));
    }
    return lines;
}

/// "true" when the block's bounding sphere, as the camera sees it, lies inside the area the
/// in-game menu leaves free (a pixel of slack), "false" when not, "none" without an area.
std::string BlockInFreeArea(const GameBlock* block) {
    const std::optional<ViewFit::Area> area = ViewFit::FreeArea();
    Camera* camera = Camera::main();
    if (!area || block == nullptr || camera == nullptr) {
        return "none";
    }
    const Vector3 centre = block->transform().position();
    const float r = block->BoundingRadius();
    const float d = glm::distance(centre, camera->transform().position());
    const Vector3 at = camera->WorldToScreenPoint(centre);
    const float tanPerPixel =
        std::tan(glm::radians(camera->fieldOfView) * 0.5f) / (camera->viewSize().y * 0.5f);
    if (!(d > r) || !(tanPerPixel > 0)) {
        return "false";
    }
    const float pixels = r / std::sqrt(d * d - r * r) / tanPerPixel;
    constexpr float kSlack = 1;
    const bool inside =
        at.x - pixels >= area->min.x - kSlack && at.x + pixels <= area->max.x + kSlack &&
        at.y - pixels >= area->min.y - kSlack && at.y + pixels <= area->max.y + kSlack;
    return inside ? "true" : "false";
}

/// The values of `print play`: hints, pairs left, zoom, the block's turn, the window title,
/// whether the block is hidden, whether the help window shows and whether the block keeps
/// clear of the in-game menu.
std::vector<std::pair<std::string, std::string>> PlayValues(const Game* game,
                                                            const GameBlock* block) {
    std::string hinted;
    if (block != nullptr) {
        for (const Ref<Cube>& cube : block->hintedCubes()) {
            for (size_t i = 0; i < block->cubes.size(); ++i) {
                if (block->cubes[i] == cube) {
                    hinted += (hinted.empty() ? "" : ",") + std::to_string(i);
                }
            }
        }
    }
    std::string turn;
    if (block != nullptr && block->cubesHolder) {
        const Quaternion q = block->cubesHolder->rotation();
        char text[96];
        std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f,%.3f", q.w, q.x, q.y, q.z);
        turn = text;
    }
    const Text* message = HintButton::Instance ? HintButton::Instance->messageText.Get() : nullptr;
    const bool messageShown = message != nullptr && message->gameObject().activeInHierarchy();
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "%.3f", ZoomSlider::value());
    return {
        {"play.hints", std::to_string(game != nullptr ? game->hintsUsed : 0)},
        {"play.hinted", hinted},
        {"play.message", messageShown ? message->text : std::string()},
        {"play.pairs", std::to_string(game != nullptr ? game->PairsLeft() : 0)},
        {"play.zoom", zoom},
        {"play.turn", turn},
        {"play.title", Renderer::Current().title()},
        {"play.hidden", BlockCurtain::ShouldHide() ? "true" : "false"},
        {"play.help", HelpWindow::Instance && HelpWindow::Instance->isShown() ? "true" : "false"},
        {"play.clear", BlockInFreeArea(block)},
    };
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> PrintValues(
    const std::string& what) {
    using Lines = std::vector<std::pair<std::string, std::string>>;
    const auto& game = Game::current();
    auto* points = dynamic_cast<PointsGame*>(game.get());
    auto one = [&](std::string value) { return Lines{{what, std::move(value)}}; };
    if (what == "state") {
        return one(std::string(UIManager::StateName(UIManager::GetState())));
    }
    if (what == "score") {
        return one(points != nullptr ? std::to_string(points->score()) : std::string());
    }
    if (what == "hiscore") {
        return one(points != nullptr ? std::to_string(points->hiScore()) : std::string());
    }
    if (what == "coins") {
        return one(std::to_string(Bank::coinsAmount()));
    }
    if (what == "fragments") {
        return one(std::to_string(Bank::fragmentsAmount()));
    }
    if (what == "chest") {
        return one(TreasureChestReward::lastReward.description);
    }
    if (what == "ad") {
        const auto& network = AdPlacement::network();
        Lines lines{{"ad.showing", network ? network->Showing() : std::string()}};
        std::string loaded;
        for (const auto& [id, placement] : AdPlacement::loadedAds()) {
            loaded += (loaded.empty() ? "" : ",") + id;
        }
        lines.emplace_back("ad.loaded", loaded);
        const auto& banner = AdManager::banner();
        lines.emplace_back("ad.banner", !banner ? "none" : banner->IsShown() ? "shown" : "hidden");
        lines.emplace_back("ad.inset", std::to_string(Screen::bottomInset()));
        return lines;
    }
    if (what == "bonus") {
        Lines lines{{"bonus.level", std::to_string(DailyBonusManager::bonusLevel())}};
        std::string last;
        if (auto paid = DailyBonusManager::lastPayment()) {
            last = "level " + std::to_string(paid->bonusLevel) + (paid->maxedOut ? "+" : "") +
                   " coins " + std::to_string(paid->awardedCoins) + " fragments " +
                   std::to_string(paid->awardedFragments);
        }
        lines.emplace_back("bonus.last", last);
        return lines;
    }
    if (what == "config") {
        auto origin = RemoteConfigManager::origin();
        Lines lines{{"config.origin", origin ? std::string(OriginName(*origin)) : "none"}};
        for (auto& [name, value] : RemoteConfigManager::ChangedValues()) {
            lines.emplace_back("config." + name, std::move(value));
        }
        return lines;
    }
    if (what == "collection") {
        Lines lines{{what, std::to_string(Compendium::TotalCollectedItems())}};
        if (auto catalogue = CubesCollection::Instance()) {
            for (const auto& family : catalogue->families) {
                lines.emplace_back("collection." + family->displayName,
                                   std::to_string(Compendium::FamilyCollectedItemsCount(*family)));
            }
        }
        return lines;
    }
    if (what == "time") {
        auto* timed = dynamic_cast<TimedGame*>(game.get());
        if (timed == nullptr) {
            return Lines{{"time.elapsed", ""}, {"time.remaining", ""}};
        }
        return Lines{{"time.elapsed", std::to_string(timed->elapsedTime())},
                     {"time.remaining", std::to_string(timed->remainingTime())}};
    }
    if (what == "saved-game") {
        return one(GameResume::HasSavedGame() ? "true" : "false");
    }
    if (what == "progress") {
        return ProgressLines(game.get());
    }
    if (what == "target") {
        auto* matchIt = dynamic_cast<MatchIt*>(game.get());
        return one(matchIt != nullptr && matchIt->cubeToMatch
                       ? std::to_string(matchIt->cubeToMatch->textureIndex())
                       : std::string());
    }
    GameBlock* block = CurrentBlock();
    if (what == "cubes") {
        return one(std::to_string(block != nullptr ? block->cubes.size() : 0));
    }
    if (what == "play") {
        return PlayValues(game.get(), block);
    }
    if (what == "selected") {
        std::string indices;
        if (block != nullptr) {
            for (const Ref<Cube>& selected : block->selectedCubes) {
                for (size_t i = 0; i < block->cubes.size(); ++i) {
                    if (selected && block->cubes[i] == selected) {
                        indices += (indices.empty() ? "" : ",") + std::to_string(i);
                    }
                }
            }
        }
        return one(indices);
    }
    return std::nullopt;
}

AutoPlayer::AutoPlayer(double timeoutSeconds) : _timeout(timeoutSeconds) {}

Move AutoPlayer::Next() {
    double now = Time::timeAsDouble();
    if (!_startedAt) {
        _startedAt = now;
    }
    State state = UIManager::GetState();
    const auto& game = Game::current();
    if ((_sawGame && !game) || (game && GameHasEnded(state))) {
        return Move::Done();
    }
    if (now - *_startedAt > _timeout) {
        GameBlock* block = CurrentBlock();
        return Move::Fail("autoplay: the game did not end within " +
                          std::to_string(static_cast<int>(_timeout)) + " s (" +
                          std::to_string(block != nullptr ? block->cubes.size() : 0) +
                          " cubes left, state " + std::string(UIManager::StateName(state)) + ")");
    }
    if (state == State::instructions) {
        // Closed as a player would, through the window's own button.
        if (std::optional<Vector2> close = UiAutomation::CentreOf("InstructionsCloseButton")) {
            return Move::TapAt(*close);
        }
        UIManager::SetState(State::gameInProgress);
        return Move{};
    }
    GameBlock* block = CurrentBlock();
    if (!game || block == nullptr || state != State::gameInProgress) {
        return Move{};
    }
    if (!_sawGame) {
        _sawGame = true;
        _idleFrames = 0;
        _known.clear();
    }
    // Wait for the fly-in to settle before reading where the cubes are.
    float assemble = game->gameType ? game->gameType->assembleDuration : 0;
    if (++_idleFrames < static_cast<int>((assemble + kSettleSeconds) * 60.0)) {
        return Move{};
    }
    // A fixed block that showed no pair deals its designs again: wait for the cubes to land,
    // then look afresh.
    if (block->IsDealing()) {
        return Move{};
    }
    if (block->deals() != _dealsSeen) {
        _dealsSeen = block->deals();
        _avoid.clear();
        _fixedRetries = 0;
    }

    // A removal makes every earlier refusal worth another try; a pair tapped without a
    // removal (the second tap met the first cube's pulse) is not tried again before one.
    if (block->cubes.size() != _cubesSeen) {
        _cubesSeen = block->cubes.size();
        _avoid.clear();
        _turns = 0;
        _fixedRetries = 0;
    } else if (_attempted.first != nullptr) {
        _avoid.insert(_attempted.first);
        _avoid.insert(_attempted.second);
    }
    _attempted = {nullptr, nullptr};
    auto* search = dynamic_cast<PictureSearch*>(game.get());
    if (search != nullptr) {
        // What a player sees of a shown cube, remembered for when it hides again.
        for (const Ref<Cube>& shown : search->revealedCubes) {
            if (shown) {
                _known[shown.Get()] = shown->textureIndex();
            }
        }
        if (search->IsWrongPairShowing()) {
            return Move{};
        }
    }
    std::vector<Occluder> near = OccludersOf(*block);
    Cube* selected = block->selectedCubes.empty() ? nullptr : block->selectedCubes[0].Get();
    // The partner found with the first cube of a pair is tapped next, without a new look. The
    // selected cube pulses and may hide it for a moment, so it gets a few frames to show.
    if (selected != nullptr && _partner && selected == _partnerOf) {
        if (std::optional<Vector2> at = ConfirmedTapPoint(*_partner, near)) {
            _attempted = {selected, _partner.Get()};
            _partner.Reset();
            _partnerOf = nullptr;
            _partnerWait = 0;
            return Move::TapAt(*at);
        }
        if (++_partnerWait < kPartnerPatienceFrames) {
            return Move{};
        }
        _avoid.insert(selected);
    }
    _partner.Reset();
    _partnerOf = nullptr;
    _partnerWait = 0;

    // The design of each visible cube as the player knows it: shown on its face, or, in the
    // memory game, remembered from when it was last shown (-1: not known).
    auto designOf = [&](const Cube& cube) {
        if (search == nullptr) {
            return cube.textureIndex();
        }
        auto found = _known.find(&cube);
        return found != _known.end() ? found->second : -1;
    };
    // Match-it takes only the target design, shown beside the block.
    int onlyDesign = -1;
    if (auto* matchIt = dynamic_cast<MatchIt*>(game.get())) {
        if (!matchIt->cubeToMatch) {
            return Move{};
        }
        onlyDesign = matchIt->cubeToMatch->textureIndex();
    }
    std::map<int, std::vector<std::pair<Cube*, Vector2>>> visibleByDesign;
    std::vector<std::pair<Cube*, Vector2>> unknown;
    for (const Occluder& o : near) {
        if (_avoid.contains(o.cube)) {
            continue;
        }
        int design = designOf(*o.cube);
        if (onlyDesign >= 0 && design != onlyDesign) {
            continue;
        }
        if (std::optional<Vector2> at = TapPointOf(*o.cube, &near)) {
            if (design < 0) {
                unknown.emplace_back(o.cube, *at);
            } else {
                visibleByDesign[design].emplace_back(o.cube, *at);
            }
        }
    }
    if (selected != nullptr) {
        // Complete the selection when its partner can be seen, else (in the memory game) show
        // another hidden cube, else give the selection up by tapping the cube again.
        for (const auto& [cube, at] : visibleByDesign[designOf(*selected)]) {
            if (cube != selected && ConfirmedTapPoint(*cube, near)) {
                _attempted = {selected, cube};
                return Move::TapAt(at);
            }
        }
        for (const auto& [cube, at] : unknown) {
            if (ConfirmedTapPoint(*cube, near)) {
                return Move::TapAt(at);
            }
        }
        if (std::optional<Vector2> at = ConfirmedTapPoint(*selected, near)) {
            _avoid.insert(selected);
            return Move::TapAt(*at);
        }
    }

    std::optional<Vector3> eye;
    if (Camera* camera = Camera::main()) {
        eye = camera->transform().position();
    }
    // Pairs whose cubes do not touch come first: a selected cube pulses larger and can
    // cover a neighbour just as the second tap lands.
    for (bool allowNeighbours : {false, true}) {
        for (const auto& [design, cubes] : visibleByDesign) {
            for (size_t i = 0; i + 1 < cubes.size(); i += 2) {
                Cube* a = cubes[i].first;
                Cube* b = cubes[i + 1].first;
                if (!allowNeighbours && AreNeighbours(*a, *b, near)) {
                    continue;
                }
                // The farther cube first: its pulse cannot grow over the nearer one.
                if (eye && glm::distance(a->transform().position(), *eye) <
                               glm::distance(b->transform().position(), *eye)) {
                    std::swap(a, b);
                }
                std::optional<Vector2> first = ConfirmedTapPoint(*a, near);
                if (first && ConfirmedTapPoint(*b, near)) {
                    _partnerOf = a;
                    _partner = b;
                    return Move::TapAt(*first);
                }
            }
        }
    }
    // The memory game: show a hidden cube to learn its design.
    for (const auto& [cube, at] : unknown) {
        if (ConfirmedTapPoint(*cube, near)) {
            return Move::TapAt(at);
        }
    }
    return Turn();
}

Move AutoPlayer::Turn() {
    const auto& game = Game::current();
    // Two modes change the block on their own: the cube builder adds cubes in waves and
    // match-it's bar hands out a new target. There the bot keeps looking (and passes) until
    // its time runs out; elsewhere a block that shows no pair from any side ends the play.
    bool blockChangesByItself = dynamic_cast<CubeBuilder*>(game.get()) != nullptr ||
                                dynamic_cast<MatchIt*>(game.get()) != nullptr;
    if (auto* matchIt = dynamic_cast<MatchIt*>(game.get());
        matchIt != nullptr && _turns >= kTurnsBeforePass && matchIt->remainingPasses() > 0) {
        if (std::optional<Vector2> pass = UiAutomation::CentreOf("PassButton")) {
            _turns = 0;
            return Move::TapAt(*pass);
        }
    }
    if (game && game->gameType && game->gameType->isFixed) {
        if (blockChangesByItself) {
            return Move{};
        }
        // Cubes skipped after a tap that missed may be the pair the game sees; with the
        // selection given up, the game deals again if there is none.
        if (_fixedRetries < kFixedRetries) {
            ++_fixedRetries;
            _avoid.clear();
            return Move{};
        }
        return Move::Fail("autoplay: no pair can be seen and the block cannot be turned");
    }
    if (++_turns > kMaxFruitlessTurns && !blockChangesByItself) {
        return Move::Fail("autoplay: no pair found after turning the block");
    }
    Camera* camera = Camera::main();
    Vector2 window = camera != nullptr ? camera->viewSize() : Vector2(1280, 720);
    Vector2 centre = window * 0.5f;
    float reach = std::min(window.x, window.y) * 0.3f;
    // Right, down, left, up, each a little off the last so the block shows new faces.
    static constexpr Vector2 kDirections[] = {{1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    Vector2 direction = kDirections[static_cast<size_t>(_turns) % std::size(kDirections)];
    Vector2 from = centre - direction * reach;
    Vector2 to = centre + direction * reach;
    return Move::DragBetween(from, to);
}

}  // namespace GameAutomation
