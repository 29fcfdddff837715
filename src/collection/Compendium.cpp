// The collection: queries, changes, the enciphered local copy and the cloud merge.

#include "collection/Compendium.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "collection/Analytics.h"
#include "collection/CollectablesNameConverter.h"
#include "collection/CollectedItemJson.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "core/Game.h"
#include "core/GameType.h"
#include "persistence/AES.h"
#include "persistence/CloudSaveData.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "persistence/PackedDate.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AppAchievementManager.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "ui/CoroutineHost.h"

namespace {

constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();
// Also the stride of the design keys built in `Resolve`; members run from 0 to 15, so keys of
// neighbouring families cannot overlap.
constexpr int32_t kMembersPerFamily = 16;

// `items` answers lookups by key and `order` remembers the sequence, so both must hold the same
// keys. `collectionList` reads with `at`, which throws for a key found in `order` alone.
struct Collection {
    std::map<int32_t, CollectedItem> items;
    // Keys in the order their entries were first added: the order of every stored list.
    std::vector<int32_t> order;
    // Stored entries of designs this catalogue lacks (a family or member it does not have).
    // They are no part of the collection, but every save writes them back, so a catalogue
    // that knows them again finds them.
    std::vector<CollectedItem> heldAside;
    // Set by `Install` and cleared by `AchievementCheck`, so at most one delayed check is waiting.
    bool checkPending = false;

    // `heldAside` and `checkPending` are left as they are: the import fills `heldAside` just
    // before `Install` calls this.
    void Clear() {
        items.clear();
        order.clear();
    }
    // The key must be new. For a known key `emplace` would keep the old entry while `order` gained
    // a second copy, and the design would be listed twice. `AddItem` looks the key up first, and
    // `Resolve` removes duplicates.
    CollectedItem& Insert(int32_t key, CollectedItem item) {
        order.push_back(key);
        return items.emplace(key, std::move(item)).first->second;
    }
};

Collection& State() {
    static Collection state;
    // Registered on first use, together with the state it resets.
    static ClassStateReset reset{[] { state = Collection{}; }};
    return state;
}

// The sum is made in 64 bits and then limited: 2147483647 + 1 stays 2147483647, and 2 + -5 gives
// 0.
int32_t AddCounts(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, 0, kMaxCount));
}

bool SameDesign(const CollectedItem& a, const CollectedItem& b) {
    return a.familyName == b.familyName && a.familyIndex == b.familyIndex;
}

// Adds `item` to `held`; a design already held keeps the larger count (two copies of one
// player's progress, not two finds) and the earlier discovery.
void Hold(std::vector<CollectedItem>& held, CollectedItem item) {
    auto found = std::find_if(held.begin(), held.end(),
                              [&](const CollectedItem& h) { return SameDesign(h, item); });
    if (found == held.end()) {
        held.push_back(std::move(item));
        return;
    }
    found->qty = std::max(found->qty, item.qty);
    // Zero counts as no date here: it never replaces a stored date, and it gives way to any other
    // value.
    if (item._dateDiscovered != 0 &&
        (found->_dateDiscovered == 0 || item._dateDiscovered < found->_dateDiscovered)) {
        found->_dateDiscovered = item._dateDiscovered;
    }
}

Routine AchievementCheck() {
    co_await CoroutineHost::GetWait(Compendium::kAchievementCheckDelay);
    // Sign-in and total are both read after the wait, so a collection installed in the meantime is
    // the one counted.
    if (Brisko::GPG::GPGManager::IsAuthenticated()) {
        Brisko::GPG::AppAchievementManager::DoCompendiumStartAchievements(
            Compendium::TotalCollectedItems());
    }
    // Cleared even when nobody is signed in, or no later `Install` could start another check.
    State().checkPending = false;
}

// Keeps a text that cannot be read, so that the next save does not destroy the only copy.
void BackUpUnreadable(const std::string& stored, std::string_view why) {
    // There is one backup slot, so a later unreadable text replaces an earlier one.
    PlayerPrefs::SetString(Compendium::kUnreadableBackupKey, stored);
    PlayerPrefs::Save();
    Log::Error("DBug: Compendium could not read the stored collection (" + std::string(why) +
               "); it was kept under " + std::string(Compendium::kUnreadableBackupKey));
}

}  // namespace

std::string Compendium::CollectionWrapper::ToJsonText() const {
    nlohmann::ordered_json wrapper;
    wrapper["collectionList"] = CollectedItemJson::ToJson(collectionList);
    // The `replace` handler writes a replacement character for bytes that are not valid UTF-8. The
    // default handler would throw, and one damaged family name would stop every save.
    return wrapper.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<Compendium::CollectionWrapper> Compendium::CollectionWrapper::FromJsonText(
    std::string_view text) {
    // With exceptions switched off, a syntax error yields a discarded value, which the next test
    // catches.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("DBug: Compendium: the collection text is not a JSON object");
        return std::nullopt;
    }
    CollectionWrapper wrapper;
    auto list = json.find("collectionList");
    // A missing or null list is a valid empty collection. Returning nothing instead would make the
    // load treat the text as unreadable and back it up.
    if (list == json.end() || list->is_null()) {
        return wrapper;
    }
    auto items = CollectedItemJson::FromJson(*list, "Compendium");
    if (!items) {
        return std::nullopt;
    }
    wrapper.collectionList = std::move(*items);
    return wrapper;
}

int Compendium::CollectedQty(int32_t key) {
    auto& items = State().items;
    auto found = items.find(key);
    return found == items.end() ? 0 : found->second.qty;
}

int Compendium::EntryCount() {
    return static_cast<int>(State().items.size());
}

int Compendium::GetCollectedQty(const Cube& cube) {
    return CollectedQty(cube.textureIndex());
}

bool Compendium::IsArtifactDiscovered(const Cube& cube) {
    // Presence of the entry decides, not its count, so a design whose copies were all sold still
    // counts as discovered.
    return State().items.contains(cube.textureIndex());
}

std::vector<CollectedItem> Compendium::collectionList() {
    const auto& state = State();
    std::vector<CollectedItem> list;
    list.reserve(state.order.size());
    // Walking `order` and not the map keeps the sequence in which designs were added; the map
    // would sort them by key.
    for (int32_t key : state.order) {
        list.push_back(state.items.at(key));
    }
    return list;
}

// The list meant for saving: the collection first, then the entries held aside. Saving
// `collectionList` alone would lose the latter.
std::vector<CollectedItem> Compendium::StoredList() {
    std::vector<CollectedItem> list = collectionList();
    const auto& held = State().heldAside;
    list.insert(list.end(), held.begin(), held.end());
    return list;
}

const std::vector<CollectedItem>& Compendium::heldAsideList() {
    return State().heldAside;
}

int64_t Compendium::TotalCollectedItems() {
    // Summed in 64 bits, as two full counts already exceed the 32-bit limit.
    int64_t total = 0;
    for (const auto& [key, item] : State().items) {
        total += item.qty;
    }
    return total;
}

std::vector<CollectedItem> Compendium::GetFamilyCollectedItems(const Family& family) {
    std::vector<CollectedItem> result;
    // Each call copies the whole collection before filtering it by name. Entries with a count of 0
    // are included, which `FamilyMinGemQty` relies on.
    for (const auto& item : collectionList()) {
        if (item.familyName == family.familyName()) {
            result.push_back(item);
        }
    }
    return result;
}

int64_t Compendium::FamilyCollectedItemsCount(const Family& family) {
    int64_t total = 0;
    for (const auto& item : GetFamilyCollectedItems(family)) {
        total += item.qty;
    }
    return total;
}

int Compendium::MaxSingleItemCollected() {
    int largest = 0;
    for (const auto& [key, item] : State().items) {
        largest = std::max(largest, item.qty);
    }
    return largest;
}

int Compendium::FamilyMinGemQty(const Family& family) {
    const auto entries = GetFamilyCollectedItems(family);
    // Fewer entries than members means some design was never found, so the minimum is 0: three of
    // four designs give 0, while four with counts 2, 5, 1 and 4 give 1. The empty test also keeps
    // a family without members from returning `kMaxCount`.
    if (entries.empty() || entries.size() < family.members.size()) {
        return 0;
    }
    int smallest = kMaxCount;
    for (const auto& item : entries) {
        smallest = std::min(smallest, item.qty);
    }
    return smallest;
}

int Compendium::FamiliesMinGemQty(const std::vector<const Family*>& families) {
    // Without this, an empty list would return `kMaxCount` and satisfy any requirement.
    if (families.empty()) {
        return 0;
    }
    int smallest = kMaxCount;
    for (const Family* family : families) {
        smallest = std::min(smallest, FamilyMinGemQty(*family));
    }
    return smallest;
}

int Compendium::GetRandomUnlockedCollectableIndex() {
    return Random::Range(0, static_cast<int>(CubesCollection::cubes().size()));
}

// Changes the collection in memory only; storing it is left to the caller, as `BuyItem` does. A
// new design enters with count 0 and today's date, and then takes the same path as a known one.
void Compendium::AddItem(const Cube& cube, int32_t qty) {
    auto& state = State();
    const int32_t key = cube.textureIndex();
    auto found = state.items.find(key);
    CollectedItem& item = found != state.items.end()
                              ? found->second
                              : state.Insert(key, CollectedItem::FromCube(cube));
    // The count is updated before the event and the achievement calls, so whoever reads the
    // collection from there sees the new number.
    item.qty = AddCounts(item.qty, qty);
    CollectableAdded.Raise(cube, qty);
    Analytics::CustomEvent("Collectable Discovered",
                           {{"Family", item.familyName}, {"Index", int64_t{item.familyIndex}}});
    Brisko::GPG::AppAchievementManager::DoArtifactAchievements();
    // Only while signed in: a buy or a chest must not bring up the sign-in request; the
    // total goes up with the next item added while signed in, or the next start-up check.
    const std::string board =
        Brisko::GPG::AppAchievementManager::GetTotalCollectionAmountLeaderboardID();
    if (!board.empty() && Brisko::GPG::GPGManager::IsAuthenticated()) {
        Brisko::GPG::GPGScoreManager::PostScore(board, TotalCollectedItems());
    }
}

void Compendium::RemoveItem(const Cube& cube) {
    auto& items = State().items;
    auto found = items.find(cube.textureIndex());
    if (found == items.end()) {
        return;
    }
    const int32_t count = found->second.qty;
    // The entry stays with count 0, which preserves its discovery date, its place in the order and
    // its discovered state.
    found->second.qty = 0;
    // Removal uses the same event as adding, with a negative amount: selling three copies raises
    // it with -3, so subscribers must accept both signs.
    CollectableAdded.Raise(cube, -count);
}

Bank::CanAffordResult Compendium::BuyItem(const Cube& cube) {
    const auto result = Bank::CanAfford(cube);
    // On any refusal the collection, the bank and the stored data are all left untouched.
    if (result != Bank::CanAffordResult::success) {
        return result;
    }
    AddItem(cube, 1);
    Bank::AddCoins(-cube.CoinCost(), true);
    Bank::AddFragments(-cube.FragmentCost(), true);
    // Saving comes last, once both the new copy and the payment are in place.
    SaveCompendiumData(true);
    return result;
}

bool Compendium::SellItem(const Cube& cube) {
    if (!IsArtifactDiscovered(cube)) {
        return false;
    }
    // Read before `RemoveItem` sets it to 0, and held in 64 bits so that the multiplication below
    // is 64-bit as well.
    const int64_t count = GetCollectedQty(cube);
    // The bank saturates its totals; the payment itself must not wrap before it gets there.
    auto payment = [count](int price) {
        // A price of 1000000 for 3000 copies makes 3000000000, which is paid as 2147483647.
        return static_cast<int32_t>(std::clamp<int64_t>(price * count, 0, kMaxCount));
    };
    Bank::AddCoins(payment(cube.CoinCost()), false);
    Bank::AddFragments(payment(cube.FragmentCost()), false);
    RemoveItem(cube);
    SaveCompendiumData(true);
    return true;
}

void Compendium::SaveCompendiumData(bool alsoSaveToCloud) {
    const std::string json = CollectionWrapper{StoredList()}.ToJsonText();
    if (auto cipherText = AES::Encrypt(json, BuildSettings::kCollectionPassword)) {
        PlayerPrefs::SetString(SaveFileName, *cipherText);
    } else {
        Log::Error("DBug: Compendium could not encipher the collection; the stored copy is kept");
    }
    PlayerPrefs::SetString(kLastSaveTimeKey, PackedDate::ToText(DateTime::UtcNow()));
    PlayerPrefs::Save();
    // The local copy is written first, whether or not the player is signed in.
    if (alsoSaveToCloud && GPG_AutoCloudSaveSystem::Authenticated()) {
        GPG_AutoCloudSaveSystem::SaveToCloud();
    }
}

void Compendium::LoadLocalSavedData() {
    const std::string stored = PlayerPrefs::GetString(SaveFileName, "");
    // Nothing stored means nothing to import: `Install` does not run, so no achievement check is
    // started either.
    if (stored.empty()) {
        return;
    }
    std::string json;
    if (auto plain = AES::Decrypt(stored, BuildSettings::kCollectionPassword)) {
        json = std::move(*plain);
    } else {
        Log::Error(
            "DBug: Compendium could not decipher the stored collection; reading it as "
            "plain text");
        json = stored;
    }
    // The collection text is the player's whole progress: only a debug run records it.
    Log::Debug("DBug: Compendium collection text: " + json);
    auto wrapper = CollectionWrapper::FromJsonText(json);
    if (!wrapper) {
        // The text is backed up exactly as it was stored, not in its deciphered form, and the
        // collection in memory stays unchanged.
        BackUpUnreadable(stored, "neither a collection nor a deciphered one");
        return;
    }
    ImportCollectedItemsList(std::move(wrapper->collectionList));
    Log::Info("DBug: Compendium loaded " + std::to_string(EntryCount()) + " items");
}

// Replaces the whole collection, including the entries held aside, and adds nothing to what was
// there. `Resolve` finishes before any state changes.
void Compendium::ImportCollectedItemsList(std::vector<CollectedItem> list) {
    Resolution resolution = Resolve(std::move(list));
    State().heldAside = std::move(resolution.unmatched);
    Install(std::move(resolution.resolved));
}

// Sorts a list into entries this catalogue can show and entries to hold aside, and drops those
// with an impossible member index. It leaves the collection itself alone, which lets
// `MergeCloudData` weigh a cloud list before deciding whether to install it.
Compendium::Resolution Compendium::Resolve(std::vector<CollectedItem> list) {
    if (Instance) {
        // Renaming has to precede the family lookup below, or entries under former names would be
        // held aside as unknown. Without an `Instance` or a converter the names stay as they are.
        if (auto* converter = Instance->gameObject().GetComponent<CollectablesNameConverter>()) {
            converter->ConvertNames(list);
        }
    }
    Resolution resolution;
    ResolvedList& resolved = resolution.resolved;
    // Maps a design's key to its index in `resolved`, so that a repeated design is found again.
    std::map<int32_t, size_t> positions;
    for (auto& item : list) {
        // The list may come from a caller other than the JSON reader. A negative count would
        // otherwise lower the sum when two entries are joined.
        item.qty = std::max(item.qty, 0);
        if (item.familyIndex < 0 || item.familyIndex >= kMembersPerFamily) {
            // No catalogue can ever hold such a design: it is not progress, only damage.
            Log::Warning("DBug: Compendium skipped member " + std::to_string(item.familyIndex) +
                         " of " + item.familyName + ", which no family can have");
            continue;
        }
        auto family = CubesCollection::GetFamily(item.familyName);
        if (!family) {
            Log::Warning("DBug: Compendium keeps an entry of the unknown family " +
                         item.familyName + " aside; it stays stored");
            Hold(resolution.unmatched, std::move(item));
            continue;
        }
        // In a family of 12, member 13 is held aside because a larger catalogue could have it,
        // whereas member 16 was already dropped above.
        if (item.familyIndex >= static_cast<int32_t>(family->members.size())) {
            Log::Warning("DBug: Compendium keeps member " + std::to_string(item.familyIndex) +
                         " of " + item.familyName +
                         ", which the family does not have, aside; it stays stored");
            Hold(resolution.unmatched, std::move(item));
            continue;
        }
        // Family 3, member 5 gives 3 * 16 + 5 = 53. Lookups use the cube's `textureIndex()`, so
        // the two numberings must agree or imported designs would not be found.
        const int32_t key = family->index * kMembersPerFamily + item.familyIndex;
        // Repeats can arise from the renaming, when a list holds a design under both its former
        // and its current family name. Counts of 2 and 3 then become 5, unlike in `Hold`, which
        // would keep 3.
        auto [found, added] = positions.emplace(key, resolved.size());
        if (!added) {
            // Two entries of one design: one entry, counts added, the earlier discovery kept.
            auto& kept = resolved[found->second].second;
            kept.qty = AddCounts(kept.qty, item.qty);
            continue;
        }
        resolved.emplace_back(key, std::move(item));
    }
    return resolution;
}

void Compendium::Install(ResolvedList resolved) {
    auto& state = State();
    // The old entries go first, because `Insert` needs keys that are not yet present; `Resolve`
    // has made the new ones unique.
    state.Clear();
    for (auto& [key, item] : resolved) {
        state.Insert(key, std::move(item));
    }
    // Installs that follow each other during the delay, such as a local load and then a cloud
    // merge, share one check.
    if (!state.checkPending) {
        state.checkPending = true;
        CoroutineHost::StartCR(AchievementCheck());
    }
}

// Coins and fragments are compared separately and can only rise here: 500 local coins stay when
// the record holds 300.
void Compendium::MergeCloudData(const CloudSaveData& record) {
    if (record.coinsCount > Bank::coinsAmount()) {
        Bank::SetCoinsAmount(record.coinsCount);
    }
    if (record.fragmentsCount > Bank::fragmentsAmount()) {
        Bank::SetFragmentsAmount(record.fragmentsCount);
    }
    // Only what the import would keep counts: entries of designs this catalogue lacks must not
    // outweigh, and so wipe, a local collection.
    auto cloud = Resolve(record.collectionList);
    int64_t cloudTotal = 0;
    for (const auto& [key, item] : cloud.resolved) {
        cloudTotal += item.qty;
    }
    // The side with more copies wins as a whole; designs are not merged one by one. A cloud total
    // of 12 replaces a local 10, and a tie keeps the local collection.
    if (cloudTotal > TotalCollectedItems()) {
        // The designs neither catalogue knows are kept from both sides.
        auto& held = State().heldAside;
        for (auto& item : cloud.unmatched) {
            Hold(held, std::move(item));
        }
        Install(std::move(cloud.resolved));
        // Saved locally only, since this data has just come from the cloud.
        SaveCompendiumData(false);
    }
    // Listing the variants moves each mode's shape flags; the running game keeps its own.
    const auto& game = Game::current();
    // The flags are noted before the loop because `GetVariableTimedGame` may hand back the very
    // object the running game uses.
    std::shared_ptr<GameType> playing = game ? game->gameType : nullptr;
    const bool playingSphere = playing && playing->isSphere;
    const bool playingFixed = playing && playing->isFixed;
    static constexpr std::pair<bool, bool> kVariants[] = {
        {false, false}, {false, true}, {true, true}, {true, false}};
    for (const auto& info : record.timeLimits) {
        auto type = GameType::GetVariableTimedGame(info.gameTypeName);
        if (!type) {
            continue;
        }
        // The record names a leaderboard but not the shape, so all four flag pairs are tried until
        // the ID agrees. The limit is set while the matching flags are still in place.
        for (const auto& [sphere, fixed] : kVariants) {
            type->isSphere = sphere;
            type->isFixed = fixed;
            if (type->leaderboardID() == info.leaderboardID) {
                type->SetTimeLimitValue(info.currentValue);
            }
        }
    }
    // Only the running game's type gets its flags back; other types keep the last pair tried,
    // sphere and not fixed.
    if (playing) {
        playing->isSphere = playingSphere;
        playing->isFixed = playingFixed;
    }
}

bool Compendium::achievementCheckPending() {
    return State().checkPending;
}

// This method, `CollectableName` and `FragmentsName` all return the same buffer. A later call to
// any of them overwrites the text, so copy one name before asking for the next.
const std::string& Compendium::CurrencyName() {
    _nameBuffer = currencyName;
    return _nameBuffer;
}

namespace {
void Lower(std::string& text) {
    for (char& c : text) {
        // The cast to unsigned char is required: `tolower` is undefined for the negative values a
        // plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}
}  // namespace

const std::string& Compendium::CollectableName(bool plural, bool lowerCase) {
    _nameBuffer = collectableName;
    if (plural) {
        _nameBuffer += collectablePluralChar;
    }
    // Lowered after the plural ending is added, so the ending is lowered too.
    if (lowerCase) {
        Lower(_nameBuffer);
    }
    return _nameBuffer;
}

const std::string& Compendium::FragmentsName(bool plural, bool lowerCase, bool fullName) {
    _nameBuffer = fullName ? fragmentsNameFull : fragmentsNameShort;
    if (plural) {
        // The ending "ies" replaces the last letter: "ruby" loses its y and becomes "rubies".
        // Other endings are simply appended.
        if (fragmentsPluralChar == "ies" && !_nameBuffer.empty()) {
            _nameBuffer.pop_back();
        }
        _nameBuffer += fragmentsPluralChar;
    }
    if (lowerCase) {
        Lower(_nameBuffer);
    }
    return _nameBuffer;
}

void Compendium::Awake() {
    Instance = this;
    // The handler calls a static method and captures nothing, but the token must be kept for
    // `OnDestroy` to end the subscription.
    _cloudToken = GPG_AutoCloudSaveSystem::CloudDataRetrieved.Subscribe(
        [](const CloudSaveData& record) { MergeCloudData(record); });
}

void Compendium::Start() {
    // Loading waits for `Start` because `Resolve` finds the name converter through `Instance`,
    // which `Awake` sets.
    LoadLocalSavedData();
}

void Compendium::OnDestroy() {
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Unsubscribe(_cloudToken);
    // Leaves the reference alone when another compendium has already taken it over.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
