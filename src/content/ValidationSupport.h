#pragma once
// Pieces shared by the record checks: files, object trees of templates, enumeration names.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RecordReader.h"

namespace content {

inline constexpr std::array<std::string_view, 6> kQualityNames = {
    "Common", "Rare", "Epic", "Legendary", "Mythic", "Celestial"};

/// Reads a required file path and reports it when no asset root has the file.
std::string ReadFile(RecordReader& reader, std::string_view field);
/// Reports `field` (holding `name`) when no record of that name exists; true when one does.
bool CheckRecordExists(RecordReader& reader, std::string_view field, const std::string& name);
/// Reads an optional [minimum, maximum] pair of numbers, reporting a reversed pair.
std::array<float, 2> ReadRange(RecordReader& reader, std::string_view field);

/// A template's object tree: checks every object's own fields and collects the object names.
struct ObjectTree {
    std::vector<std::string> names;
    /// Reads the tree rooted at `root`.
    void Read(RecordReader& root);
    /// True when some object of the tree bears `name`.
    bool Has(const std::string& name) const;
};

/// The named component of a template object, or nothing.
std::optional<RecordReader> Component(RecordReader& object, std::string_view type);
/// Reports `field` of `component` unless it names an object of `tree`.
void CheckObjectReference(RecordReader& component, std::string_view field, const ObjectTree& tree);

}  // namespace content
