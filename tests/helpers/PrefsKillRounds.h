#pragma once
// The writes of the preference durability test, shared by the child that makes them
// (prefs_kill_child) and the test that checks what survived the child's kill.

#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace prefs_kill {

constexpr int kSlots = 16;
constexpr int kBigEvery = 8;
constexpr size_t kBigSize = 20000;

inline std::string SlotKey(const char* kind, int slot) {
    return std::string(kind) + "'" + std::to_string(slot);
}

inline float FloatOf(int round) {
    return static_cast<float>(round) + 0.5f;
}
inline std::string TextOf(int round) {
    return "round '" + std::to_string(round) + "'; --";
}
inline std::string BigOf(int round) {
    return std::string(kBigSize, static_cast<char>('a' + round % 26));
}

/// The changes of round `round` (from 1): several types, a delete, and now and then a value
/// of several pages, so one Save is a transaction of many pages.
inline void WriteRound(PreferenceStore& store, int round) {
    int slot = round % kSlots;
    store.SetInt("counter", round);
    store.SetInt(SlotKey("int", slot), round);
    store.SetFloat(SlotKey("float", slot), FloatOf(round));
    store.SetString(SlotKey("text", slot), TextOf(round));
    if (round % 2 == 0) {
        store.SetInt("even", round);
    } else {
        store.DeleteKey("even");
    }
    if (round % kBigEvery == 0) {
        store.SetString("big", BigOf(round));
    }
}

/// Empty when `store` holds exactly the state after rounds 1..`last`; otherwise what differs.
inline std::string CheckRounds(const PreferenceStore& store, int last) {
    std::string problems;
    auto expect = [&problems](bool ok, const std::string& what) {
        if (!ok) {
            problems += what + "; ";
        }
    };
    expect(store.GetInt("counter", 0) == last, "counter");
    for (int slot = 0; slot < kSlots; ++slot) {
        int round = last - ((last - slot) % kSlots + kSlots) % kSlots;  // latest round of slot
        if (round >= 1) {
            expect(store.GetInt(SlotKey("int", slot), -1) == round, SlotKey("int", slot));
            expect(store.GetFloat(SlotKey("float", slot), -1.0f) == FloatOf(round),
                   SlotKey("float", slot));
            expect(store.GetString(SlotKey("text", slot)) == TextOf(round), SlotKey("text", slot));
        } else {
            expect(!store.HasKey(SlotKey("int", slot)), SlotKey("int", slot) + " present");
        }
    }
    if (last >= 1 && last % 2 == 0) {
        expect(store.GetInt("even", -1) == last, "even");
    } else {
        expect(!store.HasKey("even"), "even present");
    }
    int bigRound = last - last % kBigEvery;
    if (bigRound >= 1) {
        expect(store.GetString("big") == BigOf(bigRound), "big");
    } else {
        expect(!store.HasKey("big"), "big present");
    }
    return problems;
}

}  // namespace prefs_kill
