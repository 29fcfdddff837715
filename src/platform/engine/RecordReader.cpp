/*
 * Reads JSON fields as typed values and collects every problem as text instead of stopping at the
 * first. A reader is a pointer to one JSON object, the path of that object and a `Shared` block
 * that nested readers hold in common. Required reads go through `Lookup`, check the JSON type
 * before converting, and call `Fail` on a mismatch; optional reads test `Has` and then hand over
 * to the required form. A null `_node` means an error is already recorded, so reads on such a
 * reader stay quiet and give zero values.
 */
#include "platform/engine/RecordReader.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

// One block per record, held by shared pointer, so an error found through a nested reader also
// turns `Ok()` false on the reader it came from.
struct RecordReader::Shared {
    std::string recordName;
    std::vector<std::string> errors;

    // `log` is false only when the same failure has already been logged elsewhere; the error is
    // kept either way.
    void Add(std::string message, bool log = true) {
        if (log) {
            Log::Error(message);
        }
        // The move comes last because the log call above still needs the text.
        errors.push_back(std::move(message));
    }
};

namespace {

std::string JoinNames(std::span<const std::string_view> names) {
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            joined += ", ";
        }
        joined += names[i];
    }
    return joined;
}

// The JSON library stores non-negative whole numbers as unsigned, and `is_number_integer` is true
// for those too, so the unsigned case must be tested first. 3000000000 is compared as uint64_t and
// refused; 1.0 is stored as a float and refused as well.
bool IsInt32(const Resources::Record& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

// Only an unsigned value can be too large here: 9223372036854775808 is refused, while a value
// stored as signed already fits.
bool IsInt64(const Resources::Record& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    }
    return value.is_number_integer();
}

}  // namespace

// Keeps the pointer and copies nothing, so `record` must outlive this reader and those made from
// it.
RecordReader::RecordReader(std::string recordName, const Resources::Record* record)
    : _shared(std::make_shared<Shared>()), _node(record) {
    _shared->recordName = std::move(recordName);
    if (record == nullptr) {
        _shared->Add("Resource '" + _shared->recordName + "' not found");
    } else if (!record->is_object()) {
        _shared->Add("Resource '" + _shared->recordName + "': must be a JSON object");
        // Dropping the node keeps later reads from adding one more error per field, and keeps
        // `Find` from searching something that is not an object.
        _node = nullptr;
    }
}

// Reports nothing itself: whoever passes a null `node` must have recorded the error first, or
// reads would give zeros while `Ok()` stays true.
RecordReader::RecordReader(std::shared_ptr<Shared> shared, const Resources::Record* node,
                           std::string path)
    : _shared(std::move(shared)), _node(node), _path(std::move(path)) {}

RecordReader RecordReader::Load(const std::string& name) {
    const Resources::Record* record = Resources::Load(name);
    if (record == nullptr) {
        // Resources has already logged why; keep the error without saying it twice.
        RecordReader reader(std::make_shared<Shared>(), nullptr, {});
        // The private constructor does not set the name, so it is filled in here before the
        // message and `RecordName()` need it.
        reader._shared->recordName = name;
        reader._shared->Add("Resource '" + name + "' not found", /*log=*/false);
        return reader;
    }
    return RecordReader(name, record);
}

bool RecordReader::Ok() const {
    return _shared->errors.empty();
}

const std::vector<std::string>& RecordReader::Errors() const {
    return _shared->errors;
}

const std::string& RecordReader::RecordName() const {
    return _shared->recordName;
}

const std::string& RecordReader::Path() const {
    return _path;
}

// Joins with a dot unless the field is an index: path "a" with "b" gives "a.b", path "a" with
// "[2]" gives "a[2]", and an empty path gives the field alone.
std::string RecordReader::FieldPath(std::string_view field) const {
    if (_path.empty()) {
        return std::string(field);
    }
    if (!field.empty() && field.front() == '[') {
        return _path + std::string(field);
    }
    return _path + "." + std::string(field);
}

// Silent search that treats a JSON null like an absent field. The result points into the record
// itself.
const Resources::Record* RecordReader::Find(std::string_view field) const {
    if (_node == nullptr) {
        return nullptr;
    }
    auto it = _node->find(std::string(field));
    if (it == _node->end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

bool RecordReader::Has(std::string_view field) const {
    return Find(field) != nullptr;
}

// Fields holding null are listed too, although `Has` answers false for them.
std::vector<std::string> RecordReader::FieldNames() const {
    std::vector<std::string> names;
    if (_node != nullptr) {
        for (const auto& item : _node->items()) {
            names.push_back(item.key());
        }
    }
    return names;
}

// A null answer needs no further report from the caller, which just returns its zero value.
const Resources::Record* RecordReader::Lookup(std::string_view field, bool required) {
    if (_node == nullptr) {
        // The record itself is missing or bad; that error is already recorded.
        return nullptr;
    }
    const Resources::Record* value = Find(field);
    if (value == nullptr && required) {
        Fail(field, "is missing");
    }
    return value;
}

// `problem` has to read on from the field name: path "blocks[2]" and field "size" with "is
// missing" gives "field 'blocks[2].size' is missing".
void RecordReader::Fail(std::string_view field, std::string_view problem) {
    _shared->Add("Resource '" + _shared->recordName + "': field '" + FieldPath(field) + "' " +
                 std::string(problem));
}

void RecordReader::FailHere(std::string_view problem) {
    if (_path.empty()) {
        _shared->Add("Resource '" + _shared->recordName + "': " + std::string(problem));
    } else {
        _shared->Add("Resource '" + _shared->recordName + "': field '" + _path + "' " +
                     std::string(problem));
    }
}

// Names must match exactly, including case. A field set to null is still reported when its name is
// not in `known`.
void RecordReader::RejectUnknownFields(std::span<const std::string_view> known) {
    if (_node == nullptr) {
        return;
    }
    for (const auto& item : _node->items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            Fail(item.key(), "is not a known field");
        }
    }
}

int RecordReader::ReadInt(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return 0;
    }
    if (!IsInt32(*value)) {
        // Whole numbers reach the first message only by being out of range, as 3000000000 is; 1.5
        // or "7" gets the second.
        Fail(field, value->is_number_integer() ? "must be a 32-bit integer" : "must be an integer");
        return 0;
    }
    return value->get<int>();
}

// `fallback` covers only an absent or null field. A present value of the wrong kind takes the
// required path, which records the error and gives 0; the other scalar overloads work the same
// way.
int RecordReader::ReadInt(std::string_view field, int fallback) {
    return Has(field) ? ReadInt(field) : fallback;
}

// A value beyond the 64-bit range gets the same message as one that is not a whole number.
int64_t RecordReader::ReadInt64(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return 0;
    }
    if (!IsInt64(*value)) {
        Fail(field, "must be an integer");
        return 0;
    }
    return value->get<int64_t>();
}

int64_t RecordReader::ReadInt64(std::string_view field, int64_t fallback) {
    return Has(field) ? ReadInt64(field) : fallback;
}

// Whole numbers are accepted, so 3 reads as 3.0. Large ones lose precision in a float: 16777217
// becomes 16777216.
float RecordReader::ReadFloat(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return 0;
    }
    if (!value->is_number()) {
        Fail(field, "must be a number");
        return 0;
    }
    return value->get<float>();
}

float RecordReader::ReadFloat(std::string_view field, float fallback) {
    return Has(field) ? ReadFloat(field) : fallback;
}

// Only JSON true and false pass; 0, 1 and "true" are reported.
bool RecordReader::ReadBool(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_boolean()) {
        Fail(field, "must be true or false");
        return false;
    }
    return value->get<bool>();
}

bool RecordReader::ReadBool(std::string_view field, bool fallback) {
    return Has(field) ? ReadBool(field) : fallback;
}

std::string RecordReader::ReadString(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_string()) {
        Fail(field, "must be a string");
        return {};
    }
    return value->get<std::string>();
}

std::string RecordReader::ReadString(std::string_view field, std::string_view fallback) {
    return Has(field) ? ReadString(field) : std::string(fallback);
}

Color RecordReader::ReadColor(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return Color::White();
    }
    Color color;
    // The string test must come first, because `get<std::string>` throws on other JSON types.
    if (!value->is_string() || !Color::FromHex(value->get<std::string>().c_str(), color)) {
        Fail(field, "must be a colour written #RRGGBB or #RRGGBBAA");
        return Color::White();
    }
    return color;
}

Color RecordReader::ReadColor(std::string_view field, const Color& fallback) {
    return Has(field) ? ReadColor(field) : fallback;
}

// `ReadFloats` gives either exactly two numbers or an empty list with the error recorded, so the
// size test alone tells success from failure.
Vector2 RecordReader::ReadVector2(std::string_view field) {
    auto values = ReadFloats(field, 2);
    return values.size() == 2 ? Vector2(values[0], values[1]) : Vector2(0, 0);
}

Vector2 RecordReader::ReadVector2(std::string_view field, const Vector2& fallback) {
    return Has(field) ? ReadVector2(field) : fallback;
}

Vector3 RecordReader::ReadVector3(std::string_view field) {
    auto values = ReadFloats(field, 3);
    return values.size() == 3 ? Vector3(values[0], values[1], values[2]) : Vector3(0, 0, 0);
}

Vector3 RecordReader::ReadVector3(std::string_view field, const Vector3& fallback) {
    return Has(field) ? ReadVector3(field) : fallback;
}

// Matching is exact, and the first match wins if a name is repeated: "B" in {"A", "B"} gives 1. A
// value that is not a string falls through to the same error as an unknown name.
int RecordReader::ReadEnumIndex(std::string_view field, std::span<const std::string_view> names) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return -1;
    }
    if (value->is_string()) {
        auto text = value->get<std::string>();
        auto it = std::find(names.begin(), names.end(), text);
        if (it != names.end()) {
            return static_cast<int>(it - names.begin());
        }
    }
    Fail(field, "must be one of " + JoinNames(names));
    return -1;
}

// Unlike the numeric overloads, a present but unknown name also gives `fallback`; the error is
// still recorded, so `Ok()` turns false.
int RecordReader::ReadEnumIndex(std::string_view field, std::span<const std::string_view> names,
                                int fallback) {
    if (!Has(field)) {
        return fallback;
    }
    int index = ReadEnumIndex(field, names);
    return index < 0 ? fallback : index;
}

// All or nothing: one bad element rejects the whole array. With `count` 0 an empty array is valid,
// so an empty result alone does not mean failure.
std::vector<int> RecordReader::ReadInts(std::string_view field, size_t count) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return {};
    }
    // `is_array` guards the rest, since a JSON object also has a size and elements.
    bool good = value->is_array() && (count == 0 || value->size() == count) &&
                std::all_of(value->begin(), value->end(), IsInt32);
    if (!good) {
        Fail(field, count == 0 ? std::string("must be an array of integers")
                               : "must be an array of " + std::to_string(count) + " integers");
        return {};
    }
    std::vector<int> result;
    for (const auto& item : *value) {
        result.push_back(item.get<int>());
    }
    return result;
}

// Works like `ReadInts` but takes whole and fractional numbers alike. The vector reads depend on
// it never returning a list of another length than the `count` they ask for.
std::vector<float> RecordReader::ReadFloats(std::string_view field, size_t count) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return {};
    }
    bool good = value->is_array() && (count == 0 || value->size() == count) &&
                std::all_of(value->begin(), value->end(),
                            [](const Resources::Record& item) { return item.is_number(); });
    if (!good) {
        Fail(field, count == 0 ? std::string("must be an array of numbers")
                               : "must be an array of " + std::to_string(count) + " numbers");
        return {};
    }
    std::vector<float> result;
    for (const auto& item : *value) {
        result.push_back(item.get<float>());
    }
    return result;
}

// Bad elements are reported and left out, so later ones move up: ["a", 5, "b"] gives {"a", "b"}
// and an error for index 1.
std::vector<std::string> RecordReader::ReadStrings(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_array()) {
        Fail(field, "must be an array of strings");
        return {};
    }
    std::vector<std::string> result;
    for (size_t i = 0; i < value->size(); ++i) {
        const auto& item = (*value)[i];
        if (!item.is_string()) {
            Fail(std::string(field) + "[" + std::to_string(i) + "]", "must be a string");
            continue;
        }
        result.push_back(item.get<std::string>());
    }
    return result;
}

// Hands back a reader even on failure, with a null node and the full path, so the caller can go on
// reading without a check.
RecordReader RecordReader::ReadObject(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value != nullptr && !value->is_object()) {
        Fail(field, "must be an object");
        value = nullptr;
    }
    return RecordReader(_shared, value, FieldPath(field));
}

std::optional<RecordReader> RecordReader::ReadOptionalObject(std::string_view field) {
    if (!Has(field)) {
        return std::nullopt;
    }
    RecordReader object = ReadObject(field);
    // The field was present, so a null node here means `ReadObject` has already reported the wrong
    // type.
    if (object._node == nullptr) {
        return std::nullopt;
    }
    return object;
}

std::vector<RecordReader> RecordReader::ReadObjects(std::string_view field) {
    const auto* value = Lookup(field, true);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_array()) {
        Fail(field, "must be an array of objects");
        return {};
    }
    std::vector<RecordReader> result;
    // `base` already includes `_path`, which is why the loop adds its error directly: `Fail` would
    // put `_path` in front a second time.
    std::string base = FieldPath(field);
    for (size_t i = 0; i < value->size(); ++i) {
        const auto& item = (*value)[i];
        std::string path = base + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            // Keep the element's place so callers can still count positions.
            _shared->Add("Resource '" + _shared->recordName + "': field '" + path +
                         "' must be an object");
            result.push_back(RecordReader(_shared, nullptr, path));
            continue;
        }
        // Points at the element inside the parsed record, so the reader is valid only as long as
        // that record is.
        result.push_back(RecordReader(_shared, &item, path));
    }
    return result;
}

std::vector<RecordReader> RecordReader::ReadOptionalObjects(std::string_view field) {
    return Has(field) ? ReadObjects(field) : std::vector<RecordReader>{};
}
