// The text form of a game in progress and its checks on reading.

#include "core/GameProgress.h"

#include <cmath>

namespace {

using Json = nlohmann::json;

// Turns a game in progress into JSON text and back. Writing stores the fields as they are, while
// reading checks the version first and then each member in turn. The first failure ends the
// reading with a reason in `error`, so a caller gets a whole record or none. The small readers
// answer false on a wrong type or range, and the two public ones at the end apply the same checks
// to values inside the mode's `state`.
Json VectorJson(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    // The checks run on the double, before narrowing, and leave `out` alone on failure: 1000000
    // passes, 1000001 does not.
    const double read = value.get<double>();
    if (!std::isfinite(read) || std::abs(read) > 1e6) {
        return false;
    }
    out = static_cast<float>(read);
    return true;
}

// Stops at the first bad element, so `out` may be half written on failure: [1, 2, "x"] has already
// set x and y.
bool ReadVector(const Json& value, Vector3& out) {
    return value.is_array() && value.size() == 3 && ReadFloat(value[0], out.x) &&
           ReadFloat(value[1], out.y) && ReadFloat(value[2], out.z);
}

bool ReadInt(const Json& value, int32_t low, int32_t high, int32_t& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    // The range is compared in 64 bits because narrowing first could wrap: 4294967296 would turn
    // into 0 and pass.
    const int64_t read = value.get<int64_t>();
    if (read < low || read > high) {
        return false;
    }
    out = static_cast<int32_t>(read);
    return true;
}

// The pointer refers into `object`, so it is good only while that value lives unchanged. Null
// means the member is absent; a member holding a JSON null still gives a pointer.
const Json* Member(const Json& object, const char* name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::string GameProgress::ToText() const {
    Json cubeList = Json::array();
    for (const PlacedCube& cube : cubes) {
        // The reader takes these five values by position, so their order is part of the format.
        // The order of the cubes matters too, since `selected` holds indices into this list.
        cubeList.push_back(
            Json::array({cube.family, cube.member, cube.place.x, cube.place.y, cube.place.z}));
    }
    Json record = {
        {"version", kVersion},
        {"mode", mode},
        {"sphere", sphere},
        {"fixed", fixed},
        {"cubes", std::move(cubeList)},
        {"selected", selected},
        {"holderRotation",
         Json::array({holderRotation.w, holderRotation.x, holderRotation.y, holderRotation.z})},
        {"holderOffset", VectorJson(holderOffset)},
        {"zoom", zoom},
        {"state", state},
    };
    return record.dump();
}

// Text that does not parse, or has no integer version, gives false, so true singles out a record
// written in a newer format from a damaged one.
bool GameProgress::IsLaterVersion(std::string_view text) {
    Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        return false;
    }
    const Json* version = Member(record, "version");
    return version != nullptr && version->is_number_integer() && version->get<int64_t>() > kVersion;
}

std::optional<GameProgress> GameProgress::FromText(std::string_view text, std::string& error) {
    // With exceptions turned off, bad text gives a discarded value, which has to be tested before
    // any member is looked up.
    Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    const Json* version = Member(record, "version");
    int32_t readVersion = 0;
    if (version == nullptr || !ReadInt(*version, 1, 1 << 30, readVersion) ||
        readVersion != kVersion) {
        error = "its version is not " + std::to_string(kVersion);
        return std::nullopt;
    }
    GameProgress progress;
    const Json* mode = Member(record, "mode");
    const Json* sphere = Member(record, "sphere");
    const Json* fixed = Member(record, "fixed");
    // Each null test must stay ahead of the type test that dereferences the same pointer.
    if (mode == nullptr || !mode->is_string() || mode->get<std::string>().empty() ||
        sphere == nullptr || !sphere->is_boolean() || fixed == nullptr || !fixed->is_boolean()) {
        error = "its mode or shape is missing";
        return std::nullopt;
    }
    progress.mode = mode->get<std::string>();
    progress.sphere = sphere->get<bool>();
    progress.fixed = fixed->get<bool>();

    const Json* cubes = Member(record, "cubes");
    // Refusing an empty list also keeps the upper index bound of the selection check below at 0 or
    // more.
    if (cubes == nullptr || !cubes->is_array() || cubes->empty()) {
        error = "it holds no cubes";
        return std::nullopt;
    }
    for (const Json& cube : *cubes) {
        PlacedCube placed;
        if (!cube.is_array() || cube.size() != 5 || !cube[0].is_string() ||
            !ReadInt(cube[1], 0, 15, placed.member) || !ReadFloat(cube[2], placed.place.x) ||
            !ReadFloat(cube[3], placed.place.y) || !ReadFloat(cube[4], placed.place.z)) {
            error = "a cube of it cannot be read";
            return std::nullopt;
        }
        placed.family = cube[0].get<std::string>();
        progress.cubes.push_back(std::move(placed));
    }

    const Json* selected = Member(record, "selected");
    if (selected == nullptr || !selected->is_array() || selected->size() > 2) {
        error = "its selection cannot be read";
        return std::nullopt;
    }
    for (const Json& index : *selected) {
        int32_t read = 0;
        // The cubes must already be read, as their count sets the limit: with 10 cubes, 0 to 9
        // pass and 10 fails.
        if (!ReadInt(index, 0, static_cast<int32_t>(progress.cubes.size()) - 1, read)) {
            error = "its selection names no cube";
            return std::nullopt;
        }
        progress.selected.push_back(read);
    }

    const Json* rotation = Member(record, "holderRotation");
    const Json* offset = Member(record, "holderOffset");
    const Json* zoom = Member(record, "zoom");
    Quaternion q{1, 0, 0, 0};
    // The rotation is stored w first. A length under 0.5, such as four zeros, is refused because
    // it gives no usable direction to normalise.
    if (rotation == nullptr || !rotation->is_array() || rotation->size() != 4 ||
        !ReadFloat((*rotation)[0], q.w) || !ReadFloat((*rotation)[1], q.x) ||
        !ReadFloat((*rotation)[2], q.y) || !ReadFloat((*rotation)[3], q.z) ||
        glm::length(q) < 0.5f || offset == nullptr || !ReadVector(*offset, progress.holderOffset) ||
        zoom == nullptr || !ReadFloat(*zoom, progress.zoom) || progress.zoom < 0 ||
        progress.zoom > 1) {
        error = "its view cannot be read";
        return std::nullopt;
    }
    // Restores unit length: a stored (2, 0, 0, 0) becomes (1, 0, 0, 0).
    progress.holderRotation = glm::normalize(q);

    const Json* state = Member(record, "state");
    if (state == nullptr || !state->is_object()) {
        error = "the mode's state is missing";
        return std::nullopt;
    }
    // Copied, because `record` ends with this call. Only its being an object has been checked, not
    // what it contains.
    progress.state = *state;
    return progress;
}

// Both bounds are inclusive. On false `out` keeps its value, so a default set beforehand survives.
bool GameProgress::ReadInteger(const nlohmann::json& state, const char* name, int64_t low,
                               int64_t high, int64_t& out) {
    const Json* value = Member(state, name);
    if (value == nullptr || !value->is_number_integer()) {
        return false;
    }
    const int64_t read = value->get<int64_t>();
    if (read < low || read > high) {
        return false;
    }
    out = read;
    return true;
}

bool GameProgress::ReadNumber(const nlohmann::json& state, const char* name, double low,
                              double high, float& out) {
    const Json* value = Member(state, name);
    if (value == nullptr || !value->is_number()) {
        return false;
    }
    const double read = value->get<double>();
    // The limits are tested in double precision before the value is narrowed to float; whole
    // numbers are accepted as well.
    if (!std::isfinite(read) || read < low || read > high) {
        return false;
    }
    out = static_cast<float>(read);
    return true;
}
