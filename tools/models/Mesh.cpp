/*
 * Turns a JSON entry into a coloured triangle mesh. The entry's colour is read first, one of three
 * builders then makes the solid around the origin, and the finished mesh is moved into place. The
 * builders add their geometry through shared helpers that keep the vertex lists in step and derive
 * flat normals from the corner order, so the winding decides both which side is outside and how a
 * face is lit. Only the curved cylinder sides supply their own normals.
 */
#include "models/Mesh.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "common/Noise.h"

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Float3 Sub(const Float3& a, const Float3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Float3 Cross(const Float3& a, const Float3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A zero-length vector, such as the normal of a triangle with coinciding corners, becomes straight
// up instead of dividing by zero.
Float3 Normalise(const Float3& v) {
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return len > 0 ? Float3{v[0] / len, v[1] / len, v[2] / len} : Float3{0, 1, 0};
}

// In a left-handed frame a clockwise triangle (seen from outside) has its outward normal along
// (b - a) x (c - a).
Float3 FaceNormal(const Float3& a, const Float3& b, const Float3& c) {
    return Normalise(Cross(Sub(b, a), Sub(c, a)));
}

// The fallback covers only a missing key; an entry that is present but malformed is an error.
Float3 ReadFloat3(const Json& json, const std::string& key, const std::string& where,
                  const Float3& fallback) {
    if (!json.contains(key)) {
        return fallback;
    }
    const Json& v = json[key];
    if (!v.is_array() || v.size() != 3) {
        throw InputError(where + "." + key + ": must be [x, y, z]");
    }
    return {Number(v[0], where + "." + key), Number(v[1], where + "." + key),
            Number(v[2], where + "." + key)};
}

// A missing colour means white. The pairs start at characters 1, 3 and 5, so #FF8000 gives 1, 128
// / 255 (about 0.502) and 0; alpha is fixed at 1.
std::array<float, 4> ReadColor(const Json& json, const std::string& where) {
    std::string text = json.value("color", std::string("#FFFFFF"));
    if (text.size() != 7 || text[0] != '#') {
        throw InputError(where + ".color: must be #RRGGBB");
    }
    auto part = [&](size_t i) {
        return static_cast<float>(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
    };
    return {part(1), part(3), part(5), 1.0f};
}

// The only place that adds a vertex: 3 position, 3 normal, 4 colour and 2 texture values each
// time. The lists must grow together, because one index addresses all four and the vertex count is
// taken from the positions alone.
void AddVertex(Mesh& mesh, const Float3& p, const Float3& n, const std::array<float, 4>& color,
               float u, float v) {
    mesh.positions.insert(mesh.positions.end(), p.begin(), p.end());
    mesh.normals.insert(mesh.normals.end(), n.begin(), n.end());
    mesh.colors.insert(mesh.colors.end(), color.begin(), color.end());
    mesh.uvs.push_back(u);
    mesh.uvs.push_back(v);
}

Mesh Box(const Float3& size, const std::array<float, 4>& color) {
    float x = size[0] / 2, y = size[1] / 2, z = size[2] / 2;
    Mesh m;
    // Each face shows the whole texture (0 to 1), so a face can carry one whole picture.
    m.AddQuad({-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, color);      // top
    m.AddQuad({-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, color);  // bottom
    m.AddQuad({-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, color);  // front (-z)
    m.AddQuad({x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, color);      // back (+z)
    m.AddQuad({-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}, color);  // left
    m.AddQuad({x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, color);      // right
    return m;
}

// A cylinder along x (for the chest lid, only its upper half) or y, with smooth sides.
Mesh Cylinder(float radius, float length, int segments, bool alongX, bool half,
              const std::array<float, 4>& color) {
    Mesh m;
    // A half sweep covers angles 0 to pi, where the sine is not negative. Along x the sine is the
    // height, so that leaves the upper half.
    float sweep = half ? kPi : 2 * kPi;
    auto point = [&](float angle, float along) -> Float3 {
        float c = std::cos(angle) * radius, s = std::sin(angle) * radius;
        return alongX ? Float3{along, s, c} : Float3{c, along, s};
    };
    auto normal = [&](float angle) -> Float3 {
        float c = std::cos(angle), s = std::sin(angle);
        return alongX ? Float3{0, s, c} : Float3{c, 0, s};
    };
    float h = length / 2;
    for (int i = 0; i < segments; ++i) {
        float a0 = sweep * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        // Taken before the four corners are added, so the indices below refer to this segment's
        // own vertices.
        auto base = static_cast<uint32_t>(m.VertexCount());
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Neighbouring segments repeat the corners on their common edge with the same radial
        // normal, which makes the side look round. Separate copies also let the texture end at u =
        // 1 where it began at u = 0.
        AddVertex(m, point(a0, -h), normal(a0), color, u0, 1);
        AddVertex(m, point(a0, h), normal(a0), color, u0, 0);
        AddVertex(m, point(a1, h), normal(a1), color, u1, 0);
        AddVertex(m, point(a1, -h), normal(a1), color, u1, 1);
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // End caps (pie slices).
        Float3 c0 = alongX ? Float3{-h, 0, 0} : Float3{0, -h, 0};
        // The slices at the two ends list their rim points in opposite order, so each faces away
        // from the middle. They have their own vertices with flat normals, which keeps the rim
        // sharp.
        Float3 c1 = alongX ? Float3{h, 0, 0} : Float3{0, h, 0};
        if (alongX) {
            m.AddTriangle(c0, point(a0, -h), point(a1, -h), color);
            m.AddTriangle(c1, point(a1, h), point(a0, h), color);
        } else {
            m.AddTriangle(c0, point(a0, -h), point(a1, -h), color);
            m.AddTriangle(c1, point(a1, h), point(a0, h), color);
        }
    }
    if (half) {
        // Close the flat underside of a half cylinder.
        Float3 a = point(0, -h), b = point(0, h), c = point(kPi, h), d = point(kPi, -h);
        // Listed from d back to a so that the face points away from the curved side.
        m.AddQuad(d, c, b, a, color);
    }
    return m;
}

// A long faceted crystal: a ring of corners with a point above and below, jittered so it
// looks chipped rather than turned.
Mesh Crystal(float radius, float top, float bottom, int sides, uint32_t seed,
             const std::array<float, 4>& color) {
    Mesh m;
    // The draws come in a fixed order: radius and height for each corner, then the tip's sideways
    // shift. Adding or reordering a draw changes the shape that an existing seed gives.
    Sequence random(seed);
    std::vector<Float3> ring;
    for (int i = 0; i < sides; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        // With radius 1 the corners lie 0.8 to 1.1 from the axis and up to 0.08 above or below the
        // middle.
        float r = radius * random.Range(0.8f, 1.1f);
        ring.push_back({std::cos(a) * r, random.Range(-0.08f, 0.08f) * radius, std::sin(a) * r});
    }
    // The bottom is given as a length and negated here, so a positive value points down.
    Float3 up{random.Range(-0.1f, 0.1f) * radius, top, 0}, down{0, -bottom, 0};
    for (int i = 0; i < sides; ++i) {
        const Float3& a = ring[static_cast<size_t>(i)];
        // The remainder joins the last corner to the first; with 6 sides, corner 5 pairs with
        // corner 0.
        const Float3& b = ring[static_cast<size_t>((i + 1) % sides)];
        // The upper and lower triangles take the shared edge in opposite directions, so both face
        // outwards.
        m.AddTriangle(up, b, a, color);
        m.AddTriangle(down, a, b, color);
    }
    return m;
}

}  // namespace

void Mesh::AddQuad(const Float3& a, const Float3& b, const Float3& c, const Float3& d,
                   const std::array<float, 4>& color) {
    // Only three corners set the normal, so the fourth should lie in their plane.
    Float3 n = FaceNormal(a, b, c);
    auto base = static_cast<uint32_t>(VertexCount());
    AddVertex(*this, a, n, color, 0, 1);
    AddVertex(*this, b, n, color, 0, 0);
    AddVertex(*this, c, n, color, 1, 0);
    AddVertex(*this, d, n, color, 1, 1);
    // Splits the face along the diagonal from a to c; both triangles keep the clockwise order.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddTriangle(const Float3& a, const Float3& b, const Float3& c,
                       const std::array<float, 4>& color) {
    Float3 n = FaceNormal(a, b, c);
    auto base = static_cast<uint32_t>(VertexCount());
    // The first corner sits at the middle of the texture's v = 0 edge and the other two at the
    // ends of the v = 1 edge.
    AddVertex(*this, a, n, color, 0.5f, 0);
    AddVertex(*this, b, n, color, 1, 1);
    AddVertex(*this, c, n, color, 0, 1);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::Append(const Mesh& other) {
    // The count must be read before the positions grow, as it shifts the incoming indices:
    // appended to 4 vertices, index 0 becomes 4. The other mesh must not be this one, since the
    // loop extends the index list while reading the other's.
    auto base = static_cast<uint32_t>(VertexCount());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
}

// Normals are directions, so a move leaves them alone.
void Mesh::Translate(const Float3& offset) {
    for (size_t i = 0; i < positions.size(); i += 3) {
        positions[i] += offset[0];
        positions[i + 1] += offset[1];
        positions[i + 2] += offset[2];
    }
}

// The first key found wins, in the order box, cylinder, crystal.
Mesh BuildSolid(const Json& json, const std::string& where) {
    auto color = ReadColor(json, where);
    Mesh mesh;
    if (json.contains("box")) {
        mesh = Box(ReadFloat3(json, "box", where, {1, 1, 1}), color);
    } else if (json.contains("cylinder")) {
        const Json& c = json["cylinder"];
        std::string at = where + ".cylinder";
        std::string axis = c.value("axis", std::string("y"));
        if (axis != "x" && axis != "y" && axis != "z") {
            throw InputError(at + ".axis: must be x, y or z");
        }
        // Anything but x is built along y here; z is reached by the turn below.
        mesh = Cylinder(Number(Require(c, "radius", at), at), Number(Require(c, "length", at), at),
                        c.value("segments", 24), axis == "x", c.value("half", false), color);
        if (axis == "z") {
            // Turn a y cylinder a quarter about x; a turn (unlike a mirror) keeps the winding.
            for (auto* list : {&mesh.positions, &mesh.normals}) {
                for (size_t i = 0; i < list->size(); i += 3) {
                    // Both values are read before either is overwritten. A point at y = 1, z = 0
                    // ends at y = 0, z = 1.
                    float y = (*list)[i + 1], z = (*list)[i + 2];
                    (*list)[i + 1] = -z;
                    (*list)[i + 2] = y;
                }
            }
        }
    } else if (json.contains("crystal")) {
        const Json& c = json["crystal"];
        std::string at = where + ".crystal";
        mesh = Crystal(Number(Require(c, "radius", at), at), Number(Require(c, "top", at), at),
                       Number(Require(c, "bottom", at), at), c.value("sides", 6),
                       c.value("seed", 1u), color);
    } else {
        throw InputError(where + ": needs a box, a cylinder or a crystal");
    }
    // Comes after any turn, so the offset is in the final axes; without an entry the solid stays
    // centred where it was built.
    mesh.Translate(ReadFloat3(json, "at", where, {0, 0, 0}));
    return mesh;
}

}  // namespace tools
