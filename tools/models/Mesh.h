#pragma once
// Triangle meshes built from simple solids (boxes, cylinders, crystals) for the model records.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ToolInput.h"

namespace tools {

using Float3 = std::array<float, 3>;

/// Vertices with normals, colours and texture coordinates, and triangles of vertex indices.
///
/// Positions are in the game's left-handed frame (x right, y up, z forward); seen from outside,
/// each triangle's corners run clockwise.
struct Mesh {
    std::vector<float> positions, normals, colors, uvs;
    std::vector<uint32_t> indices;

    /// Adds a flat four-cornered face (corners clockwise from outside) with its own normal.
    void AddQuad(const Float3& a, const Float3& b, const Float3& c, const Float3& d,
                 const std::array<float, 4>& color);
    /// Adds a flat triangle (corners clockwise from outside).
    void AddTriangle(const Float3& a, const Float3& b, const Float3& c,
                     const std::array<float, 4>& color);
    /// Appends another mesh.
    void Append(const Mesh& other);
    /// Moves every vertex by `offset`.
    void Translate(const Float3& offset);
    /// How many vertices the mesh has.
    size_t VertexCount() const { return positions.size() / 3; }
};

/// Builds the solid described by `json` ({"box": ...}, {"cylinder": ...} or {"crystal": ...});
/// throws InputError naming `where` when the entry is wrong.
Mesh BuildSolid(const Json& json, const std::string& where);

}  // namespace tools
