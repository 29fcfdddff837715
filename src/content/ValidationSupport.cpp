/*
 * Gives the record checks their shared steps: testing that named files and records exist, reading
 * number pairs, and walking a template's objects. A template check fills an ObjectTree through
 * Read, fetches components from the root with Component, and passes both to CheckObjectReference.
 * Problems are reported on the reader that was passed in, so the caller learns of them through
 * that reader.
 */
#include "content/ValidationSupport.h"

#include <algorithm>

#include "platform/engine/Resources.h"

namespace content {

namespace {

// Holds for the root and for each child alike, since Read calls itself for the children.
constexpr std::array<std::string_view, 7> kObjectFields = {
    "name", "localPosition", "localEulerAngles", "localScale", "active", "components", "children"};

}  // namespace

std::string ReadFile(RecordReader& reader, std::string_view field) {
    std::string path = reader.ReadString(field);
    // The path is returned even when it was reported, so callers must not take a returned path as
    // proof that the file exists.
    if (reader.Has(field) && (path.empty() || Resources::FindFile(path).empty())) {
        reader.Fail(field, "names a missing file '" + path + "'");
    }
    return path;
}

bool CheckRecordExists(RecordReader& reader, std::string_view field, const std::string& name) {
    // "Materials/HiddenCubeMaterial" is looked up as
    // "resources/Materials/HiddenCubeMaterial.json". The field itself is not read here; the caller
    // passes the name it holds.
    if (name.empty() || Resources::FindFile("resources/" + name + ".json").empty()) {
        reader.Fail(field, "names a missing record '" + name + "'");
        return false;
    }
    return true;
}

std::array<float, 2> ReadRange(RecordReader& reader, std::string_view field) {
    auto values = reader.ReadFloats(field, 2);
    // Guards the two reads below; without exactly two values the result is {0, 0}. A reversed pair
    // is reported but returned unswapped.
    if (values.size() != 2) {
        return {0, 0};
    }
    if (values[0] > values[1]) {
        reader.Fail(field, "must not have its minimum above its maximum");
    }
    return {values[0], values[1]};
}

void ObjectTree::Read(RecordReader& root) {
    root.RejectUnknownFields(kObjectFields);
    std::string name = root.ReadString("name");
    if (root.Has("name") && name.empty()) {
        root.Fail("name", "must not be empty");
    }
    // Parents are added before their children. Names pile up in the same list over the whole walk,
    // so each template needs a fresh ObjectTree.
    names.push_back(name);
    root.ReadVector3("localPosition", Vector3(0, 0, 0));
    root.ReadVector3("localEulerAngles", Vector3(0, 0, 0));
    Vector3 scale = root.ReadVector3("localScale", Vector3(1, 1, 1));
    if (scale.x <= 0 || scale.y <= 0 || scale.z <= 0) {
        root.Fail("localScale", "must be above 0 on every axis");
    }
    root.ReadBool("active", true);
    if (root.Has("components")) {
        root.ReadObject("components");
    }
    for (auto& child : root.ReadOptionalObjects("children")) {
        Read(child);
    }
}

bool ObjectTree::Has(const std::string& name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An object without components and one without this type give the same empty result and no error
// about the lack; the caller decides whether the component is required.
std::optional<RecordReader> Component(RecordReader& object, std::string_view type) {
    auto components = object.ReadOptionalObject("components");
    if (!components) {
        return std::nullopt;
    }
    return components->ReadOptionalObject(type);
}

void CheckObjectReference(RecordReader& component, std::string_view field, const ObjectTree& tree) {
    std::string name = component.ReadString(field);
    // The name may belong to any object of the tree, the root included, and a tree that has not
    // been read yet matches nothing.
    if (component.Has(field) && !tree.Has(name)) {
        component.Fail(field, "names no object of the template ('" + name + "')");
    }
}

}  // namespace content
