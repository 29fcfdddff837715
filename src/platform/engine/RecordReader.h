#pragma once
// Typed, checked reading of authored records: every bad or missing value becomes a clear error.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

/// Reads the fields of one record, or of an object nested in it, by name and type.
///
/// Each problem becomes one error that names the record and the field's path, such as
/// "Resource 'Game Type Assets/Standard': field 'blockSize' must be an integer". Errors are
/// logged as they are found and kept; a read that fails answers its fallback (or a zero value),
/// so a caller reads the whole record and then asks `Ok()` once. Nothing here throws. Readers of
/// nested objects share the errors of the record they came from.
class RecordReader {
public:
    /// A reader over `record`; a null record is reported as not found.
    RecordReader(std::string recordName, const Resources::Record* record);
    /// Loads `name` through Resources and reads it.
    static RecordReader Load(const std::string& name);

    /// True while no error has been found in the record (nested objects included).
    bool Ok() const;
    /// Every error found in the record so far, oldest first.
    const std::vector<std::string>& Errors() const;
    /// The record's resource name.
    const std::string& RecordName() const;
    /// Where this reader's object sits in the record ("" for the record itself).
    const std::string& Path() const;
    /// The object being read, or null when there is none.
    const Resources::Record* Json() const { return _node; }
    /// True when the object has the field with a non-null value.
    bool Has(std::string_view field) const;
    /// The names of the object's fields, in record order.
    std::vector<std::string> FieldNames() const;

    /// A required 32-bit integer.
    int ReadInt(std::string_view field);
    /// An optional 32-bit integer.
    int ReadInt(std::string_view field, int fallback);
    /// A required 64-bit integer.
    int64_t ReadInt64(std::string_view field);
    /// An optional 64-bit integer.
    int64_t ReadInt64(std::string_view field, int64_t fallback);
    /// A required number.
    float ReadFloat(std::string_view field);
    /// An optional number.
    float ReadFloat(std::string_view field, float fallback);
    /// A required true or false.
    bool ReadBool(std::string_view field);
    /// An optional true or false.
    bool ReadBool(std::string_view field, bool fallback);
    /// A required string.
    std::string ReadString(std::string_view field);
    /// An optional string.
    std::string ReadString(std::string_view field, std::string_view fallback);
    /// A required colour written "#RRGGBB" or "#RRGGBBAA".
    Color ReadColor(std::string_view field);
    /// An optional colour.
    Color ReadColor(std::string_view field, const Color& fallback);
    /// A required array of two numbers.
    Vector2 ReadVector2(std::string_view field);
    /// An optional array of two numbers.
    Vector2 ReadVector2(std::string_view field, const Vector2& fallback);
    /// A required array of three numbers.
    Vector3 ReadVector3(std::string_view field);
    /// An optional array of three numbers.
    Vector3 ReadVector3(std::string_view field, const Vector3& fallback);

    /// A required name from `names`; the answer is its position there (-1 on error).
    int ReadEnumIndex(std::string_view field, std::span<const std::string_view> names);
    /// An optional name from `names`; its position, or `fallback`.
    int ReadEnumIndex(std::string_view field, std::span<const std::string_view> names,
                      int fallback);
    /// A required enumeration value named as in `names` (position i is value i).
    template <typename E>
    E ReadEnum(std::string_view field, std::span<const std::string_view> names) {
        int index = ReadEnumIndex(field, names);
        return static_cast<E>(index < 0 ? 0 : index);
    }
    /// An optional enumeration value named as in `names`.
    template <typename E>
    E ReadEnum(std::string_view field, std::span<const std::string_view> names, E fallback) {
        return static_cast<E>(ReadEnumIndex(field, names, static_cast<int>(fallback)));
    }

    /// A required array of 32-bit integers (exactly `count` when `count` is not 0).
    std::vector<int> ReadInts(std::string_view field, size_t count = 0);
    /// A required array of numbers (exactly `count` when `count` is not 0).
    std::vector<float> ReadFloats(std::string_view field, size_t count = 0);
    /// A required array of strings.
    std::vector<std::string> ReadStrings(std::string_view field);
    /// A required nested object.
    RecordReader ReadObject(std::string_view field);
    /// The optional nested object, or nothing when it is absent (or not an object, reported).
    std::optional<RecordReader> ReadOptionalObject(std::string_view field);
    /// A required array of objects, one reader per element (an element that is not an object is
    /// reported and read as empty, so positions still match).
    std::vector<RecordReader> ReadObjects(std::string_view field);
    /// An optional array of objects (empty when absent).
    std::vector<RecordReader> ReadOptionalObjects(std::string_view field);

    /// Reports a problem of the caller's own with a field: "field '<path>' <problem>".
    void Fail(std::string_view field, std::string_view problem);
    /// Reports a problem with this object as a whole.
    void FailHere(std::string_view problem);
    /// Reports every field of the object that is not in `known` (so typing errors show).
    void RejectUnknownFields(std::span<const std::string_view> known);

private:
    struct Shared;
    RecordReader(std::shared_ptr<Shared> shared, const Resources::Record* node, std::string path);

    std::string FieldPath(std::string_view field) const;
    const Resources::Record* Find(std::string_view field) const;
    // The field when present and non-null; reports it missing when required.
    const Resources::Record* Lookup(std::string_view field, bool required);

    std::shared_ptr<Shared> _shared;
    const Resources::Record* _node = nullptr;  // owned by the Resources cache
    std::string _path;
};
