#pragma once
// The player's collection of designs: counts, discovery dates, saving and the cloud merge.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/Bank.h"
#include "collection/CollectedItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class CloudSaveData;
class Cube;
class Family;

/// One object of the main scene. The collection and its operations are class-wide; the object
/// holds the display names and loads the collection and merges cloud records while it lives.
/// The collection maps a collection key (family index x 16 + member index) to its entry and
/// keeps the entries in the order they were first added. Entries are never removed.
class Compendium final : public Component {
public:
    /// Preference key of the enciphered collection text.
    static constexpr std::string_view SaveFileName = "Collection_DataV1.00";
    /// Where a stored text that could not be read is kept before a save overwrites it.
    static constexpr std::string_view kUnreadableBackupKey = "Collection_DataV1.00_unreadable";
    /// Preference key of the UTC time of the last local save (packed date as decimal text).
    static constexpr std::string_view kLastSaveTimeKey = "LastSaveTime";
    /// Seconds between an import and its achievement check.
    static constexpr float kAchievementCheckDelay = 2;

    /// The stored form of the collection: one list written and read as one JSON object.
    struct CollectionWrapper {
        std::vector<CollectedItem> collectionList;

        /// `{"collectionList":[…]}`, compact, members in field order.
        std::string ToJsonText() const;
        /// The wrapper of a JSON text; nothing (a warning logged) when it cannot be read.
        static std::optional<CollectionWrapper> FromJsonText(std::string_view text);
    };

    /// The live compendium object (null while none exists).
    static inline Ref<Compendium> Instance;
    /// Raised after a count changed, with the cube and the signed change.
    static inline Event<const Cube&, int32_t> CollectableAdded{ClassWideEvent{}};

    std::string currencyName = "Coins";
    std::string collectableName = "Artifact";
    std::string collectablePluralChar = "s";
    std::string fragmentsNameFull = "Artifact Fragment";
    std::string fragmentsNameShort = "Fragment";
    std::string fragmentsPluralChar = "s";

    /// How many of this design the player holds (0 without an entry).
    static int GetCollectedQty(const Cube& cube);
    /// True once the design has an entry, also after it was sold.
    static bool IsArtifactDiscovered(const Cube& cube);
    /// A copy of every entry, in the order they were first added.
    static std::vector<CollectedItem> collectionList();
    /// The sum of all counts.
    static int64_t TotalCollectedItems();
    /// The entries of the family (matched by family name), in collection order.
    static std::vector<CollectedItem> GetFamilyCollectedItems(const Family& family);
    /// The sum of the counts of the family's entries.
    static int64_t FamilyCollectedItemsCount(const Family& family);
    /// The largest count of any entry (0 when empty).
    static int MaxSingleItemCollected();
    /// The smallest count over the family's designs; 0 while some design has no entry.
    static int FamilyMinGemQty(const Family& family);
    /// The smallest `FamilyMinGemQty` over `families`; 0 for none.
    static int FamiliesMinGemQty(const std::vector<const Family*>& families);
    /// A uniformly drawn index into the catalogue's whole design list, locked families included.
    static int GetRandomUnlockedCollectableIndex();
    /// The count held under one collection key (0 without an entry).
    static int CollectedQty(int32_t key);
    /// How many entries the collection has.
    static int EntryCount();

    /// Adds `qty` of the cube's design (a new entry, discovered today, when it has none). Counts
    /// stay within 0 and the 32-bit limit. Does not save.
    static void AddItem(const Cube& cube, int32_t qty);
    /// Sets the design's count to 0 (its entry stays); a design without an entry is ignored.
    static void RemoveItem(const Cube& cube);
    /// Buys one of the design at its coin and fragment prices and saves; nothing changes when
    /// the bank lacks either, and the shortfall is returned.
    static Bank::CanAffordResult BuyItem(const Cube& cube);
    /// Sells every held copy of the design at its full prices and saves; false (nothing
    /// changed) for a design without an entry.
    static bool SellItem(const Cube& cube);
    /// Stores the collection enciphered, stamps "LastSaveTime", flushes, and when asked and
    /// signed in writes the cloud slot too.
    static void SaveCompendiumData(bool alsoSaveToCloud);
    /// Reads the stored collection. A text that cannot be read leaves the collection empty and
    /// is kept under `kUnreadableBackupKey`.
    static void LoadLocalSavedData();
    /// Replaces the collection with `list`. Entries of families or members this catalogue
    /// lacks are held aside with a warning (kept in every later save, never counted); two
    /// entries of one design are merged (counts added, first date kept).
    static void ImportCollectedItemsList(std::vector<CollectedItem> list);
    /// What a save writes: every entry of the collection, then the entries held aside.
    static std::vector<CollectedItem> StoredList();
    /// The stored entries of designs this catalogue lacks, in the order they were read.
    static const std::vector<CollectedItem>& heldAsideList();
    /// Merges a cloud record: larger totals win, a collection with a larger total of known
    /// designs replaces the local one, the cloud's time limits are taken. The running game's
    /// mode keeps its shape flags.
    static void MergeCloudData(const CloudSaveData& record);
    /// True while an import's achievement check waits to run.
    static bool achievementCheckPending();

    /// The coins currency's name.
    const std::string& CurrencyName();
    /// "Artifact", with the plural ending and lowered as asked.
    const std::string& CollectableName(bool plural, bool lowerCase);
    /// The full or short fragments name, with the plural ending and lowered as asked.
    const std::string& FragmentsName(bool plural, bool lowerCase, bool fullName);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using ResolvedList = std::vector<std::pair<int32_t, CollectedItem>>;
    struct Resolution {
        // The entries that name a design of the catalogue, under their keys.
        ResolvedList resolved;
        // The entries of designs the catalogue lacks, to be kept as they are.
        std::vector<CollectedItem> unmatched;
    };
    // Sorts the entries of `list`, with former names converted and entries of one design
    // merged, into those the catalogue knows and those it lacks.
    static Resolution Resolve(std::vector<CollectedItem> list);
    // Replaces the collection with `resolved` and schedules the achievement check.
    static void Install(ResolvedList resolved);

    // One buffer for every name: callers use or copy the text before the next call.
    std::string _nameBuffer;
    EventToken _cloudToken;
};
