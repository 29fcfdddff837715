#pragma once
// A game in progress as it is kept between runs: the block, the view and the mode's own state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

/// The record of one unfinished game. It is written as JSON text with a version number; a
/// text that does not read back as a complete record of this version is refused as a whole.
struct GameProgress {
    /// The version this build writes and reads.
    static constexpr int32_t kVersion = 1;

    /// One cube left on the block: its design and its resting place in the holder's space.
    struct PlacedCube {
        std::string family;
        int32_t member = 0;
        Vector3 place{0, 0, 0};
    };

    /// The mode record's name and the shape options it was started with.
    std::string mode;
    bool sphere = false;
    bool fixed = false;
    /// Every cube of the block, in the block's own order.
    std::vector<PlacedCube> cubes;
    /// Indices into `cubes` of the selected cubes.
    std::vector<int32_t> selected;
    /// The cube holder's turn and its place relative to the block.
    Quaternion holderRotation{1, 0, 0, 0};
    Vector3 holderOffset{0, 0, 0};
    /// The zoom slider's value (0 far, 1 near).
    float zoom = 0.5f;
    /// What the mode keeps of its own (score, clocks, target, queue), as the mode wrote it.
    nlohmann::json state = nlohmann::json::object();

    /// The record as JSON text.
    std::string ToText() const;
    /// True when `text` is a record object of a later version than this build writes: one to
    /// keep for that version rather than a damaged one.
    static bool IsLaterVersion(std::string_view text);
    /// The record in `text`, or none with `error` saying what is wrong with it.
    static std::optional<GameProgress> FromText(std::string_view text, std::string& error);

    /// Reads member `name` of a mode's `state` as a whole number in `low`..`high`; false when
    /// it is missing, of another type or out of range.
    static bool ReadInteger(const nlohmann::json& state, const char* name, int64_t low,
                            int64_t high, int64_t& out);
    /// The same for a finite number in `low`..`high`.
    static bool ReadNumber(const nlohmann::json& state, const char* name, double low, double high,
                           float& out);
};
