/*
 * Builds shapes from JSON and measures signed distances to them, negative inside, from which
 * callers derive edges, strokes and clips. ParseShape finds the one shape name in an object,
 * constructs the matching class and then sets placement, growth and outline. When measuring,
 * Shape::Distance maps the point back into the shape's own frame, calls LocalDistance there and
 * converts the result to outer units. Combined and repeated shapes call Distance on their parts,
 * so placements nest.
 */
#include "art/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Noise.h"

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Projects `p` onto the line through `a` and `b`, then clamps to the segment, which makes the ends
// round. For a (0, 0), b (2, 0) and p (5, 4), `h` clamps from 2.5 to 1 and the distance is 5.
// Equal end points are treated as a single point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len = Dot(ba, ba);
    float h = len > 0 ? std::clamp(Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

// Exact distance to a closed polygon, negative inside (even-odd rule).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    // Squared distances are compared throughout, so one square root at the end is enough. The list
    // must not be empty.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    // `j` trails `i` and starts at the last point, which brings in the closing edge.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        Vec2 b = w - e * h;
        d = std::min(d, Dot(b, b));
        // The sign flips for each edge that crosses the horizontal line through `p` to its right;
        // an odd number of flips means inside. Pairing >= with < counts a corner lying exactly on
        // that line once rather than twice.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

// `count` is a minimum: extra numbers are read and returned too, which is how a box gets its
// optional corner radius and a crescent its optional cut radius. The key must be present, since
// `at` throws otherwise.
std::vector<float> Params(const Json& json, const std::string& key, size_t count,
                          const std::string& where) {
    const Json& value = json.at(key);
    if (!value.is_array() || value.size() < count) {
        throw InputError(where + ": '" + key + "' needs " + std::to_string(count) + " numbers");
    }
    std::vector<float> result;
    for (size_t i = 0; i < value.size(); ++i) {
        result.push_back(Number(value[i], where + "." + key + "[" + std::to_string(i) + "]"));
    }
    return result;
}

// Two points are enough for an open path; ParseShape itself asks for a third when it builds a
// polygon.
std::vector<Vec2> Points(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() < 2) {
        throw InputError(where + ": needs a list of at least two [x, y] points");
    }
    std::vector<Vec2> points;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& item = value[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!item.is_array() || item.size() != 2) {
            throw InputError(at + ": must be [x, y]");
        }
        points.push_back({Number(item[0], at), Number(item[1], at)});
    }
    return points;
}

class Circle : public Shape {
public:
    Circle(Vec2 c, float r) : _c(c), _r(r) {}
    float LocalDistance(Vec2 p) const override { return Length(p - _c) - _r; }

private:
    Vec2 _c;
    float _r;
};

class Ellipse : public Shape {
public:
    Ellipse(Vec2 c, float rx, float ry) : _c(c), _rx(rx), _ry(ry) {}
    float LocalDistance(Vec2 p) const override {
        // A close approximation that stays exact on the axes, plenty for drawing.
        Vec2 q = p - _c;
        // `k0` is 1 on the outline and smaller inside; dividing by `k1` turns that ratio into a
        // length. With radii 2 and 1 and a point at (4, 0), `k0` is 2 and `k1` is 1, which gives
        // 2, the true distance.
        float k0 = std::sqrt((q.x * q.x) / (_rx * _rx) + (q.y * q.y) / (_ry * _ry));
        float k1 = std::sqrt((q.x * q.x) / (_rx * _rx * _rx * _rx) +
                             (q.y * q.y) / (_ry * _ry * _ry * _ry));
        // At the centre `k1` is 0 and cannot divide; the nearest edge is the smaller radius away.
        if (k1 <= 1e-9f) {
            return -std::min(_rx, _ry);
        }
        return k0 * (k0 - 1) / k1;
    }

private:
    Vec2 _c;
    float _rx, _ry;
};

class Box : public Shape {
public:
    Box(Vec2 c, float w, float h, float round) : _c(c), _hw(w / 2), _hh(h / 2), _round(round) {}
    float LocalDistance(Vec2 p) const override {
        // Symmetry folds the point into one quarter of the box. The half sides are first shortened
        // by the corner radius, and subtracting that radius at the end restores the size with
        // rounded corners.
        Vec2 q{std::abs(p.x - _c.x) - (_hw - _round), std::abs(p.y - _c.y) - (_hh - _round)};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // The first term counts outside the box, the second inside. For a sharp 2 by 1 box at the
        // origin, (2, 0) gives 1 and the centre gives -0.5.
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - _round;
    }

private:
    Vec2 _c;
    float _hw, _hh, _round;
};

class Polygon : public Shape {
public:
    explicit Polygon(std::vector<Vec2> points) : _points(std::move(points)) {}
    float LocalDistance(Vec2 p) const override { return PolygonDistance(p, _points); }

private:
    std::vector<Vec2> _points;
};

class Ring : public Shape {
public:
    Ring(Vec2 c, float rx, float ry, float width)
        : _ellipse(c, rx, ry), _circle(rx == ry), _c(c), _r(rx), _half(width / 2) {}
    float LocalDistance(Vec2 p) const override {
        // Equal radii take the plain circle formula, so `_r` matters only in that case. The
        // absolute value then centres the band on the outline: radius 0.5 and width 0.1 cover 0.45
        // to 0.55.
        float d = _circle ? Length(p - _c) - _r : _ellipse.Distance(p);
        return std::abs(d) - _half;
    }

private:
    Ellipse _ellipse;
    bool _circle;
    Vec2 _c;
    float _r, _half;
};

class Arc : public Shape {
public:
    Arc(Vec2 c, float r, float width, float from, float to)
        : _c(c), _r(r), _half(width / 2), _from(Radians(from)), _to(Radians(to)) {
        // The sweep runs from the smaller angle to the larger whatever order they are given in. A
        // short arc across the half turn is therefore written 170 to 190; 170 to -170 sweeps 340
        // degrees the other way round.
        if (_to < _from) {
            std::swap(_to, _from);
        }
    }
    float LocalDistance(Vec2 p) const override {
        Vec2 q = p - _c;
        float angle = std::atan2(q.y, q.x);
        // Bring the angle into the sweep's turn so sweeps across ±180 degrees work.
        while (angle < _from) {
            // For a sweep of 170 to 190 degrees, a point that atan2 puts at -175 becomes 185 and
            // counts as within it.
            angle += 2 * kPi;
        }
        // Within the sweep the nearest point of the centre line lies on the same radius. Beyond
        // it, the nearer end point decides, which gives round caps.
        if (angle <= _to) {
            return std::abs(Length(q) - _r) - _half;
        }
        Vec2 a{std::cos(_from) * _r, std::sin(_from) * _r};
        Vec2 b{std::cos(_to) * _r, std::sin(_to) * _r};
        return std::min(Length(q - a), Length(q - b)) - _half;
    }

private:
    Vec2 _c;
    float _r, _half, _from, _to;
};

class Path : public Shape {
public:
    Path(std::vector<Vec2> points, float width, bool closed)
        : _points(std::move(points)), _half(width / 2), _closed(closed) {}
    float LocalDistance(Vec2 p) const override {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < _points.size(); ++i) {
            d = std::min(d, SegmentDistance(p, _points[i], _points[i + 1]));
        }
        // Closing adds the segment from last to first but leaves the interior empty; a filled
        // outline is Polygon's job.
        if (_closed) {
            d = std::min(d, SegmentDistance(p, _points.back(), _points.front()));
        }
        return d - _half;
    }

private:
    std::vector<Vec2> _points;
    float _half;
    bool _closed;
};

class Dots : public Shape {
public:
    explicit Dots(std::vector<std::array<float, 3>> dots) : _dots(std::move(dots)) {}
    float LocalDistance(Vec2 p) const override {
        float d = 1e9f;
        // Taking the smallest distance unites the discs. Every dot is visited for each point, so
        // the cost grows with the list.
        for (const auto& dot : _dots) {
            d = std::min(d, Length(p - Vec2{dot[0], dot[1]}) - dot[2]);
        }
        return d;
    }

private:
    std::vector<std::array<float, 3>> _dots;
};

// Dots scattered at random (seeded, so every build paints the same sky) over a rectangle, kept
// in a grid of cells so a field of thousands costs a handful of distances per pixel.
class Scatter : public Shape {
public:
    Scatter(Vec2 c, float width, float height, int count, uint32_t seed, float rMin, float rMax)
        : _min{c.x - width / 2, c.y - height / 2} {
        const float area = std::max(width * height, 1e-6f);
        // Aims at about one dot per cell, but keeps a cell at least four of the largest radii wide
        // so that the search in LocalDistance can stop at neighbouring cells. 400 small dots over
        // 2 by 2 units give cells of 0.1.
        _cell = std::max(4 * rMax, std::sqrt(area / static_cast<float>(std::max(count, 1))));
        _columns = std::max(1, static_cast<int>(std::ceil(width / _cell)));
        _rows = std::max(1, static_cast<int>(std::ceil(height / _cell)));
        _cells.resize(static_cast<size_t>(_columns * _rows));
        // The picture depends on the order of draws: x, y, then size for each dot. Adding or
        // reordering a draw changes the field for existing seeds.
        Sequence random(seed);
        for (int i = 0; i < count; ++i) {
            const float x = random.Range(0, width);
            const float y = random.Range(0, height);
            // Most stars are small: the square of a uniform draw leans towards rMin.
            const float t = random.Next();
            const float r = rMin + (rMax - rMin) * t * t;
            // A draw at the far edge, or one rounded up to it, would index one column too many;
            // the row below is limited likewise.
            const int column = std::min(_columns - 1, static_cast<int>(x / _cell));
            const int row = std::min(_rows - 1, static_cast<int>(y / _cell));
            _cells[static_cast<size_t>(row * _columns + column)].push_back(
                {_min.x + x, _min.y + y, r});
        }
    }
    float LocalDistance(Vec2 p) const override {
        const int column = static_cast<int>(std::floor((p.x - _min.x) / _cell));
        const int row = static_cast<int>(std::floor((p.y - _min.y) / _cell));
        // The result is capped at one cell, since dots beyond the adjoining cells are not
        // examined. A point with no dots nearby gets the cap, which reads as outside.
        float d = _cell;
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = column - 1; c <= column + 1; ++c) {
                // Points outside the rectangle, or in its border cells, have neighbours that do
                // not exist. Skipping those keeps the index valid while still finding dots just
                // inside the border.
                if (r < 0 || c < 0 || r >= _rows || c >= _columns) {
                    continue;
                }
                for (const auto& dot : _cells[static_cast<size_t>(r * _columns + c)]) {
                    d = std::min(d, Length(p - Vec2{dot[0], dot[1]}) - dot[2]);
                }
            }
        }
        return d;
    }

private:
    Vec2 _min;
    float _cell = 1;
    int _columns = 1, _rows = 1;
    std::vector<std::vector<std::array<float, 3>>> _cells;
};

// Logarithmic spiral arms of a galaxy, tapering towards the rim.
class Spiral : public Shape {
public:
    Spiral(Vec2 c, float radius, int arms, float twist, float width, float inner)
        : _c(c), _radius(radius), _arms(arms), _twist(twist), _width(width), _inner(inner) {}
    float LocalDistance(Vec2 p) const override {
        Vec2 q = p - _c;
        // Keeps the logarithm below finite at the exact centre.
        float r = std::max(Length(q), 1e-4f);
        float theta = std::atan2(q.y, q.x);
        // The phase is a multiple of a full turn along the middle of each arm. With two arms, at
        // the rim the logarithm is 0, so angles 0 and 180 degrees give phases 0 and 360, and both
        // wrap to 0.
        float phase = (theta - _twist * std::log(r / _radius)) * static_cast<float>(_arms);
        float wrapped = std::remainder(phase, 2 * kPi);
        // Converts the wrapped phase back to an angle and then to a length along the circle
        // through the point.
        float along = r * std::abs(wrapped) / static_cast<float>(_arms);
        // An arm crosses that circle at a slant, so the distance straight across it is shorter; a
        // twist of 1 divides by the square root of 2.
        float across = along / std::sqrt(1 + _twist * _twist);
        // Arms are thin where they leave the core and where they fade out, widest between.
        float t = std::clamp((r - _inner) / (_radius - _inner), 0.0f, 1.0f);
        // The half width starts at 0.3 of its full value at the inner edge, reaches the full value
        // a quarter of the way out, where the root of `t` is 0.5, and falls back to 0.3 at the
        // rim.
        float d = across - _width * 0.5f * (0.3f + 0.7f * std::sin(kPi * std::sqrt(t)));
        // The larger of two distances is an intersection; these two steps cut the arms off at the
        // rim and at the inner radius.
        d = std::max(d, r - _radius);
        d = std::max(d, _inner - r);
        return d;
    }

private:
    Vec2 _c;
    float _radius;
    int _arms;
    float _twist, _width, _inner;
};

// A round blob with a ragged edge, for clouds of gas and dust.
class Cloud : public Shape {
public:
    Cloud(Vec2 c, float r, float roughness, uint32_t seed, float frequency)
        : _c(c), _r(r), _roughness(roughness), _seed(seed), _frequency(frequency) {}
    float LocalDistance(Vec2 p) const override {
        Vec2 q = p - _c;
        // The noise is sampled at the point itself, not relative to the centre, so changing the
        // centre also changes the ragged edge. Moving the shape by its placement keeps the edge as
        // it was.
        float n = FractalNoise(p.x * _frequency + 17.0f, p.y * _frequency + 5.0f, _seed, 4);
        // Noise of 0.5 leaves the radius unchanged. With radius 0.4 and roughness 0.5, noise of
        // 0.75 pushes the edge out to 0.5.
        return Length(q) - _r * (1 + _roughness * (n - 0.5f) * 2);
    }

private:
    Vec2 _c;
    float _r, _roughness;
    uint32_t _seed;
    float _frequency;
};

// Order matters for Subtract: the first part is kept and the later ones are cut out of it.
enum class Combine { Union, Subtract, Intersect };

class Combination : public Shape {
public:
    Combination(Combine mode, std::vector<std::unique_ptr<Shape>> parts)
        : _mode(mode), _parts(std::move(parts)) {}
    float LocalDistance(Vec2 p) const override {
        // Parts are measured with Distance, not LocalDistance, so that their own placement, growth
        // and outline count. At least one part is required.
        float d = _parts[0]->Distance(p);
        for (size_t i = 1; i < _parts.size(); ++i) {
            float e = _parts[i]->Distance(p);
            switch (_mode) {
                case Combine::Union:
                    d = std::min(d, e);
                    break;
                case Combine::Subtract:
                    // Negating swaps a part's inside and outside. A point 0.3 deep in the first
                    // part and 0.1 deep in the cut gets max(-0.3, 0.1), so it lies 0.1 outside.
                    d = std::max(d, -e);
                    break;
                case Combine::Intersect:
                    d = std::max(d, e);
                    break;
            }
        }
        return d;
    }

private:
    Combine _mode;
    std::vector<std::unique_ptr<Shape>> _parts;
};

// Copies of one shape turned evenly about a centre; the shape is drawn as the copy at `start`.
class Repeat : public Shape {
public:
    Repeat(Vec2 c, int count, float start, std::unique_ptr<Shape> shape)
        : _c(c), _count(count), _start(Radians(start)), _shape(std::move(shape)) {}
    float LocalDistance(Vec2 p) const override {
        Vec2 q = p - _c;
        float sector = 2 * kPi / static_cast<float>(_count);
        float angle = std::atan2(q.y, q.x);
        // Folds the angle to the nearest copy. With four copies starting at 0 degrees, a point at
        // 100 has an offset of 10 and is turned back by 90.
        float offset = std::remainder(angle - _start, sector);
        float target = _start + offset;
        float turn = target - angle;
        float c = std::cos(turn), s = std::sin(turn);
        Vec2 folded{q.x * c - q.y * s, q.x * s + q.y * c};
        // One measurement serves any number of copies, but only the nearest copy's sector is
        // consulted, so the repeated shape should fit within its own sector.
        return _shape->Distance(folded + _c);
    }

private:
    Vec2 _c;
    int _count;
    float _start;
    std::unique_ptr<Shape> _shape;
};

// Corners are spaced evenly from the start angle. Four corners of radius 1 about the origin,
// starting at -90 degrees, are (0, -1), (1, 0), (0, 1) and (-1, 0).
std::vector<Vec2> RegularPoints(Vec2 c, float r, int n, float startDegrees) {
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
        float a = Radians(startDegrees) + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        points.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return points;
}

// Tips and notches alternate at half the tip spacing: a star of 5 has 10 points 36 degrees apart,
// the even ones on the outer radius.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int n, float startDegrees) {
    std::vector<Vec2> points;
    for (int i = 0; i < 2 * n; ++i) {
        float a = Radians(startDegrees) + kPi * static_cast<float>(i) / static_cast<float>(n);
        float r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return points;
}

}  // namespace

float Shape::Distance(Vec2 p) const {
    // Undo the placement: move back, turn back about the pivot, scale back.
    Vec2 q = p - _move - _pivot;
    Vec2 turned{q.x * _cos + q.y * _sin, -q.x * _sin + q.y * _cos};
    // Adding the pivot back makes it the fixed point of turning and scaling: the outer point move
    // + pivot maps to the pivot at any angle or scale.
    Vec2 local = turned * (1.0f / _scale) + _pivot;
    // One local unit is `_scale` outer units, so the distance is scaled back before growing, and
    // growth is not magnified. At scale 2 with growth 0.05, a local 0.1 becomes 0.15.
    float d = LocalDistance(local) * _scale - _grow;
    // Comes after growing, so the band is centred on the grown edge and replaces the solid shape.
    if (_outline > 0) {
        d = std::abs(d) - _outline / 2;
    }
    return d;
}

// The sine and cosine are stored because Distance runs for many points. Distance divides by
// `scale`, so it must not be 0.
void Shape::SetPlacement(Vec2 move, float degrees, float scale, Vec2 pivot) {
    _move = move;
    _cos = std::cos(Radians(degrees));
    _sin = std::sin(Radians(degrees));
    _scale = scale;
    _pivot = pivot;
}

// ParseLayer also uses this list to tell shapes from unknown settings. A name added here needs a
// branch in ParseShape, or `shape` is still null when its placement is set.
bool IsShapeKey(const std::string& key) {
    static const std::array<std::string, 20> keys = {
        "circle",   "ellipse", "box",      "ngon",      "star",   "ring",   "oval",
        "arc",      "line",    "path",     "polygon",   "dots",   "spiral", "cloud",
        "crescent", "union",   "subtract", "intersect", "repeat", "scatter"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Accepts a whole layer entry as well as a bare shape, so keys it does not know are left alone;
// checking them is up to the caller.
std::unique_ptr<Shape> ParseShape(const Json& json, const std::string& where) {
    if (!json.is_object()) {
        throw InputError(where + ": a shape must be an object");
    }
    std::string key;
    for (const auto& item : json.items()) {
        if (IsShapeKey(item.key())) {
            if (!key.empty()) {
                throw InputError(where + ": has two shapes, '" + key + "' and '" + item.key() +
                                 "'");
            }
            key = item.key();
        }
    }
    if (key.empty()) {
        throw InputError(where + ": names no shape");
    }
    std::string at = where + "." + key;
    std::unique_ptr<Shape> shape;
    // The origin remains the pivot for paths, polygons, dots and combinations; the other branches
    // set their own centre.
    Vec2 pivot{0, 0};
    // Parses the list under the shape's name, recursing for each part. It reads `key` and `at` by
    // reference, so both must be settled before it is called.
    auto parts = [&](size_t minimum) {
        const Json& list = json.at(key);
        if (!list.is_array() || list.size() < minimum) {
            throw InputError(at + ": needs a list of at least " + std::to_string(minimum) +
                             " shapes");
        }
        std::vector<std::unique_ptr<Shape>> result;
        for (size_t i = 0; i < list.size(); ++i) {
            result.push_back(ParseShape(list[i], at + "[" + std::to_string(i) + "]"));
        }
        return result;
    };
    if (key == "circle") {
        auto v = Params(json, key, 3, where);
        shape = std::make_unique<Circle>(Vec2{v[0], v[1]}, v[2]);
        pivot = {v[0], v[1]};
    } else if (key == "ellipse") {
        auto v = Params(json, key, 4, where);
        shape = std::make_unique<Ellipse>(Vec2{v[0], v[1]}, v[2], v[3]);
        pivot = {v[0], v[1]};
    } else if (key == "box") {
        auto v = Params(json, key, 4, where);
        float round = v.size() > 4 ? v[4] : 0.0f;
        shape = std::make_unique<Box>(Vec2{v[0], v[1]}, v[2], v[3], round);
        pivot = {v[0], v[1]};
    } else if (key == "ngon") {
        auto v = Params(json, key, 4, where);
        shape = std::make_unique<Polygon>(
            RegularPoints({v[0], v[1]}, v[2], static_cast<int>(v[3]), -90.0f));
        pivot = {v[0], v[1]};
    } else if (key == "star") {
        auto v = Params(json, key, 5, where);
        shape = std::make_unique<Polygon>(
            StarPoints({v[0], v[1]}, v[2], v[3], static_cast<int>(v[4]), -90.0f));
        pivot = {v[0], v[1]};
    } else if (key == "ring") {
        auto v = Params(json, key, 4, where);
        shape = std::make_unique<Ring>(Vec2{v[0], v[1]}, v[2], v[2], v[3]);
        pivot = {v[0], v[1]};
    } else if (key == "oval") {
        auto v = Params(json, key, 5, where);
        shape = std::make_unique<Ring>(Vec2{v[0], v[1]}, v[2], v[3], v[4]);
        pivot = {v[0], v[1]};
    } else if (key == "arc") {
        auto v = Params(json, key, 6, where);
        shape = std::make_unique<Arc>(Vec2{v[0], v[1]}, v[2], v[3], v[4], v[5]);
        pivot = {v[0], v[1]};
    } else if (key == "line") {
        auto v = Params(json, key, 5, where);
        shape = std::make_unique<Path>(std::vector<Vec2>{{v[0], v[1]}, {v[2], v[3]}}, v[4], false);
        // A line turns about its midpoint.
        pivot = {(v[0] + v[2]) / 2, (v[1] + v[3]) / 2};
    } else if (key == "path") {
        float width = Number(Require(json, "width", where), where + ".width");
        bool closed = json.value("closed", false);
        shape = std::make_unique<Path>(Points(json.at(key), at), width, closed);
    } else if (key == "polygon") {
        auto points = Points(json.at(key), at);
        if (points.size() < 3) {
            throw InputError(at + ": needs at least three points");
        }
        shape = std::make_unique<Polygon>(std::move(points));
    } else if (key == "dots") {
        const Json& list = json.at(key);
        if (!list.is_array() || list.empty()) {
            throw InputError(at + ": needs a list of [x, y, r] dots");
        }
        std::vector<std::array<float, 3>> dots;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string item = at + "[" + std::to_string(i) + "]";
            if (!list[i].is_array() || list[i].size() != 3) {
                throw InputError(item + ": must be [x, y, r]");
            }
            dots.push_back(
                {Number(list[i][0], item), Number(list[i][1], item), Number(list[i][2], item)});
        }
        shape = std::make_unique<Dots>(std::move(dots));
    } else if (key == "scatter") {
        // [x, y, width, height, count, seed, smallest radius, largest radius]
        auto v = Params(json, key, 8, where);
        // Checked before the count becomes an integer. A count of 0 is allowed and gives a field
        // that is outside everywhere.
        if (v[4] < 0 || v[4] > 100000 || v[6] < 0 || v[7] < v[6]) {
            throw InputError(at + ": needs 0 to 100000 dots and radii from small to large");
        }
        shape = std::make_unique<Scatter>(Vec2{v[0], v[1]}, v[2], v[3], static_cast<int>(v[4]),
                                          static_cast<uint32_t>(v[5]), v[6], v[7]);
        pivot = {v[0], v[1]};
    } else if (key == "spiral") {
        auto v = Params(json, key, 6, where);
        float inner = json.contains("inner") ? Number(json["inner"], where + ".inner") : 0.05f;
        shape = std::make_unique<Spiral>(Vec2{v[0], v[1]}, v[2], static_cast<int>(v[3]), v[4], v[5],
                                         inner);
        pivot = {v[0], v[1]};
    } else if (key == "cloud") {
        auto v = Params(json, key, 5, where);
        float frequency =
            json.contains("frequency") ? Number(json["frequency"], where + ".frequency") : 3.0f;
        shape = std::make_unique<Cloud>(Vec2{v[0], v[1]}, v[2], v[3], static_cast<uint32_t>(v[4]),
                                        frequency);
        pivot = {v[0], v[1]};
    } else if (key == "crescent") {
        auto v = Params(json, key, 5, where);
        std::vector<std::unique_ptr<Shape>> pieces;
        pieces.push_back(std::make_unique<Circle>(Vec2{v[0], v[1]}, v[2]));
        // Without a sixth number the cut is as large as the body. [0, 0, 0.5, 0.2, 0] removes an
        // equal circle shifted by 0.2 and leaves a sliver on the left, from -0.5 to -0.3 along the
        // axis.
        float cut = v.size() > 5 ? v[5] : v[2];
        pieces.push_back(std::make_unique<Circle>(Vec2{v[0] + v[3], v[1] + v[4]}, cut));
        shape = std::make_unique<Combination>(Combine::Subtract, std::move(pieces));
        pivot = {v[0], v[1]};
    } else if (key == "union") {
        // A union of one part is simply that part, while cutting and intersecting need a second to
        // work with.
        shape = std::make_unique<Combination>(Combine::Union, parts(1));
    } else if (key == "subtract") {
        shape = std::make_unique<Combination>(Combine::Subtract, parts(2));
    } else if (key == "intersect") {
        shape = std::make_unique<Combination>(Combine::Intersect, parts(2));
    } else if (key == "repeat") {
        auto v = Params(json, key, 3, where);
        float start = json.contains("start") ? Number(json["start"], where + ".start") : -90.0f;
        // The repeated shape is parsed with its own placement, which applies within each copy; the
        // settings below place the whole set.
        shape = std::make_unique<Repeat>(Vec2{v[0], v[1]}, static_cast<int>(v[2]), start,
                                         ParseShape(Require(json, "of", where), where + ".of"));
        pivot = {v[0], v[1]};
    }
    Vec2 move{0, 0};
    if (json.contains("move")) {
        auto v = Params(json, "move", 2, where);
        move = {v[0], v[1]};
    }
    // Read after the branches so that an explicit pivot overrides the shape's centre.
    if (json.contains("pivot")) {
        auto v = Params(json, "pivot", 2, where);
        pivot = {v[0], v[1]};
    }
    float rotate = json.contains("rotate") ? Number(json["rotate"], where + ".rotate") : 0.0f;
    float scale = json.contains("scale") ? Number(json["scale"], where + ".scale") : 1.0f;
    if (scale <= 0) {
        throw InputError(where + ".scale: must be above 0");
    }
    shape->SetPlacement(move, rotate, scale, pivot);
    if (json.contains("grow")) {
        shape->SetGrow(Number(json["grow"], where + ".grow"));
    }
    if (json.contains("outline")) {
        shape->SetOutline(Number(json["outline"], where + ".outline"));
    }
    return shape;
}

}  // namespace tools
