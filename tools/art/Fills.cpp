/*
 * Turns fill records into objects that give the colour at a point of a picture. ParseFill picks
 * the kind by the key it finds, reads its numbers and has Palette resolve its colours, so a fill
 * holds plain colours and needs no palette afterwards. Records are checked while they are read;
 * the At methods do no checking and rely on it, above all on lists having at least two colours.
 * Fills are set up in their constructors and At changes nothing, so threads can ask the same fill
 * at once. The pixel argument is the width over which hard edges are softened.
 */
#include "art/Fills.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Noise.h"

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Blends all four channels, alpha included, from a at 0 to b at 1. It does not limit t, so callers
// keep it in range.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Colour of a list of evenly spaced stops at t in 0..1.
Rgba Stops(const std::vector<Rgba>& colors, float t) {
    // Scales t to a position among the stops: with three colours, 0.75 becomes 1.5, halfway
    // between the second and third. At t = 1 the position is the last stop itself, so the index is
    // held one lower to keep i + 1 inside the list. Needs at least two colours, or size() - 2
    // wraps around.
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1);
    auto i = std::min(static_cast<size_t>(t), colors.size() - 2);
    return Mix(colors[i], colors[i + 1], t - static_cast<float>(i));
}

// Gives -1 for a character that is not a hex digit; both cases of letters are accepted.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Takes #RRGGBB or #RRGGBBAA. On failure `out` is left as it was.
bool ParseHex(const std::string& text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha starts at 1 and stays so when the text has no fourth pair. "#FF8000" gives 1, about
    // 0.5, 0 and alpha 1.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// `count` is the least number of entries, so callers can index that many without a test. Further
// entries are read and returned too.
std::vector<float> Numbers(const Json& json, const std::string& key, size_t count,
                           const std::string& where) {
    const Json& value = Require(json, key, where);
    if (!value.is_array() || value.size() < count) {
        throw InputError(where + ": '" + key + "' needs " + std::to_string(count) + " numbers");
    }
    std::vector<float> result;
    for (size_t i = 0; i < value.size(); ++i) {
        result.push_back(Number(value[i], where + "." + key));
    }
    return result;
}

// The default minimum of two is what Stops, Checker and DotGrid need to index their colours.
std::vector<Rgba> Colors(const Json& json, const Palette& palette, const std::string& where,
                         size_t minimum = 2) {
    const Json& list = Require(json, "colors", where);
    if (!list.is_array() || list.size() < minimum) {
        throw InputError(where + ": 'colors' needs at least " + std::to_string(minimum) +
                         " colours");
    }
    std::vector<Rgba> colors;
    for (size_t i = 0; i < list.size(); ++i) {
        colors.push_back(palette.Parse(list[i], where + ".colors[" + std::to_string(i) + "]"));
    }
    return colors;
}

class Solid : public Fill {
public:
    explicit Solid(Rgba color) : _color(color) {}
    Rgba At(Vec2, float) const override { return _color; }

private:
    Rgba _color;
};

class Linear : public Fill {
public:
    Linear(Vec2 a, Vec2 b, std::vector<Rgba> colors) : _a(a), _b(b), _colors(std::move(colors)) {}
    Rgba At(Vec2 p, float) const override {
        float dx = _b.x - _a.x, dy = _b.y - _a.y;
        // Projects the point on the line from a to b: 0 at a, 1 at b. With a at (0, 0) and b at
        // (2, 0), the point (0.5, 7) gives 0.25, so the colour is constant across the line, and
        // Stops holds the end colours beyond it. The two points must differ, as their squared
        // distance is the divisor.
        float t = ((p.x - _a.x) * dx + (p.y - _a.y) * dy) / (dx * dx + dy * dy);
        return Stops(_colors, t);
    }

private:
    Vec2 _a, _b;
    std::vector<Rgba> _colors;
};

class Radial : public Fill {
public:
    Radial(Vec2 c, float r, std::vector<Rgba> colors) : _c(c), _r(r), _colors(std::move(colors)) {}
    Rgba At(Vec2 p, float) const override {
        // The first colour is at the centre, and the last is reached at the radius and kept
        // outside it. The radius must not be 0.
        return Stops(_colors, std::hypot(p.x - _c.x, p.y - _c.y) / _r);
    }

private:
    Vec2 _c;
    float _r;
    std::vector<Rgba> _colors;
};

// A ball lit from one side: the base colour darkened away from the light, with a highlight.
// With `shadeOnly` it gives just the darkening, as black with alpha, to lay over patterns.
class Sphere : public Fill {
public:
    Sphere(Vec2 c, float r, Rgba color, Vec2 light, float ambient, float shine, bool shadeOnly,
           float strength)
        : _c(c),
          _r(r),
          _color(color),
          _ambient(ambient),
          _shine(shine),
          _shadeOnly(shadeOnly),
          _strength(strength) {
        // A fixed part towards the viewer. It also keeps the length above 0 when the record's
        // light is (0, 0), which then shines from straight ahead.
        float lz = 0.55f;
        float len = std::sqrt(light.x * light.x + light.y * light.y + lz * lz);
        _light[0] = light.x / len;
        _light[1] = light.y / len;
        _light[2] = lz / len;
    }
    Rgba At(Vec2 p, float) const override {
        float nx = (p.x - _c.x) / _r, ny = (p.y - _c.y) / _r;
        // The height of a unit ball over this point, squared. Beyond the edge it is negative, so
        // the height is held at 0 instead of taking the root.
        float nz2 = 1 - nx * nx - ny * ny;
        float nz = nz2 > 0 ? std::sqrt(nz2) : 0;
        float lambert = std::max(0.0f, nx * _light[0] + ny * _light[1] + nz * _light[2]);
        // Never falls below the ambient part: with ambient 0.3, a surface turned away gets 0.3,
        // one at lambert 0.5 gets 0.65 and one facing the light gets 1.
        float light = _ambient + (1 - _ambient) * lambert;
        if (_shadeOnly) {
            // Light 0.4 at strength 0.85 gives black with alpha 0.51; fully lit parts stay
            // see-through, so the pattern below shows unchanged.
            return {0, 0, 0, std::clamp((1 - light) * _strength, 0.0f, 1.0f)};
        }
        // Highlight where the surface mirrors the light towards the viewer.
        float rz = 2 * lambert * nz - _light[2];
        // The high power keeps the spot small: 1 gives the full shine, 0.9 only about 0.08 of it.
        // Negative values are held at 0, because an even power would turn them into light on the
        // far side.
        float highlight = _shine * std::pow(std::max(0.0f, rz), 24.0f);
        return {std::min(1.0f, _color.r * light + highlight),
                std::min(1.0f, _color.g * light + highlight),
                std::min(1.0f, _color.b * light + highlight), _color.a};
    }

private:
    Vec2 _c;
    float _r;
    Rgba _color;
    float _light[3];
    float _ambient, _shine;
    bool _shadeOnly;
    float _strength;
};

// Parallel bands cycling through the colours, optionally wavy.
class Stripes : public Fill {
public:
    Stripes(float degrees, float width, std::vector<Rgba> colors, float amplitude, float wavelength,
            float offset)
        : _width(width),
          _colors(std::move(colors)),
          _amplitude(amplitude),
          _wavelength(wavelength),
          _offset(offset) {
        float a = degrees * kPi / 180.0f;
        // Points across the bands, not along them: at 0 degrees the colour changes with x.
        _dir = {std::cos(a), std::sin(a)};
    }
    Rgba At(Vec2 p, float pixel) const override {
        float u = p.x * _dir.x + p.y * _dir.y + _offset;
        if (_amplitude != 0) {
            // The distance along the band. Its sine shifts the point sideways, which bends the
            // edges. The wavelength is a divisor, but is used only when there is an amplitude.
            float v = -p.x * _dir.y + p.y * _dir.x;
            u += _amplitude * std::sin(2 * kPi * v / _wavelength);
        }
        // floor, not a cast, so bands keep their width below zero: with width 0.2, -0.05 lies in
        // band -1, 0.15 from its start.
        float band = std::floor(u / _width);
        float inBand = u - band * _width;
        auto n = static_cast<int64_t>(_colors.size());
        auto index = static_cast<int64_t>(band) % n;
        // The remainder keeps the sign in C++: band -1 of three colours gives -1, which becomes 2,
        // the last colour.
        if (index < 0) {
            index += n;
        }
        const Rgba& here = _colors[static_cast<size_t>(index)];
        // Soften the edge nearest to this point over one pixel.
        float toNext = _width - inBand, toPrev = inBand;
        // On the edge both colours count half, and one pixel away the neighbour is gone. The band
        // on the other side does the same, so the two meet in the same mix. With a pixel of 0.01,
        // a point 0.0025 away takes 0.375 of its neighbour.
        if (toNext < pixel) {
            const Rgba& next = _colors[static_cast<size_t>((index + 1) % n)];
            return Mix(here, next, 0.5f * (1 - toNext / pixel));
        }
        if (toPrev < pixel) {
            const Rgba& prev = _colors[static_cast<size_t>((index + n - 1) % n)];
            return Mix(here, prev, 0.5f * (1 - toPrev / pixel));
        }
        return here;
    }

private:
    Vec2 _dir;
    float _width;
    std::vector<Rgba> _colors;
    float _amplitude, _wavelength, _offset;
};

class Checker : public Fill {
public:
    Checker(float size, float degrees, std::vector<Rgba> colors)
        : _size(size), _colors(std::move(colors)) {
        float a = degrees * kPi / 180.0f;
        _cos = std::cos(a);
        _sin = std::sin(a);
    }
    Rgba At(Vec2 p, float) const override {
        // Turns the point instead of the grid, so the cells below can be counted along straight
        // axes.
        float x = p.x * _cos + p.y * _sin, y = -p.x * _sin + p.y * _cos;
        auto cell = static_cast<int64_t>(std::floor(x / _size) + std::floor(y / _size));
        // Neighbouring cells differ by one in the sum, so its parity picks the colour. Adding 2
        // handles negative sums: -3 gives -1, then 1. Colours after the second are not used.
        return _colors[static_cast<size_t>(((cell % 2) + 2) % 2)];
    }

private:
    float _size, _cos, _sin;
    std::vector<Rgba> _colors;
};

// A regular grid of round dots (first colour) on a ground (second colour).
class DotGrid : public Fill {
public:
    DotGrid(float spacing, float radius, bool staggered, std::vector<Rgba> colors)
        : _spacing(spacing), _radius(radius), _staggered(staggered), _colors(std::move(colors)) {}
    Rgba At(Vec2 p, float pixel) const override {
        // Rounds to the nearest row of centres: with spacing 0.2, y 0.29 gives row 1, centred at
        // 0.2.
        float row = std::floor(p.y / _spacing + 0.5f);
        // Odd rows move by half a step. Testing against 0 also catches negative odd rows, whose
        // remainder is -1.
        float shift = _staggered && static_cast<int64_t>(row) % 2 != 0 ? _spacing / 2 : 0;
        // Looks at the nearest dot of this row alone, so dots must fit within their own cell to
        // come out round.
        float cx = std::floor((p.x - shift) / _spacing + 0.5f) * _spacing + shift;
        float cy = row * _spacing;
        float d = std::hypot(p.x - cx, p.y - cy) - _radius;
        // Distance from the dot's rim, turned into coverage: half a pixel inside gives 1, on the
        // rim 0.5, half a pixel outside 0.
        float t = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
        return Mix(_colors[1], _colors[0], t);
    }

private:
    float _spacing, _radius;
    bool _staggered;
    std::vector<Rgba> _colors;
};

class NoiseFill : public Fill {
public:
    NoiseFill(float frequency, uint32_t seed, int octaves, std::vector<Rgba> colors)
        : _frequency(frequency), _seed(seed), _octaves(octaves), _colors(std::move(colors)) {}
    Rgba At(Vec2 p, float) const override {
        float n = FractalNoise(p.x * _frequency + 31.0f, p.y * _frequency + 11.0f, _seed, _octaves);
        // The noise value serves as the position along the colours, and Stops limits it to 0..1.
        return Stops(_colors, n);
    }

private:
    float _frequency;
    uint32_t _seed;
    int _octaves;
    std::vector<Rgba> _colors;
};

}  // namespace

// The parent is kept as a pointer and must outlive this palette. It is set before the entries are
// read, so they can name its colours. A name from this same palette resolves only if its entry was
// stored earlier.
Palette::Palette(const Json& json, const Palette* parent, const std::string& where)
    : _parent(parent) {
    if (!json.is_object()) {
        throw InputError(where + ": a palette must be an object of name → colour");
    }
    for (const auto& item : json.items()) {
        _colors[item.key()] = Parse(item.value(), where + "." + item.key());
    }
}

// Accepts a hex colour or $name, either with @ and an alpha after it.
Rgba Palette::Parse(const Json& value, const std::string& where) const {
    if (!value.is_string()) {
        throw InputError(where + ": a colour must be text such as \"#FFAA00\" or \"$name\"");
    }
    std::string text = value.get<std::string>();
    float alpha = 1;
    if (auto at = text.find('@'); at != std::string::npos) {
        try {
            // stof throws its own errors for missing or unusable numbers; they are replaced by one
            // that tells where in the records the text stands.
            alpha = std::stof(text.substr(at + 1));
        } catch (const std::exception&) {
            throw InputError(where + ": bad alpha in colour '" + text + "'");
        }
        text = text.substr(0, at);
    }
    Rgba color;
    if (!text.empty() && text[0] == '$') {
        std::string name = text.substr(1);
        const Palette* palette = this;
        // Climbs from this palette to its parents and stops at the first that has the name, so a
        // nearer colour hides a farther one.
        while (palette != nullptr && !palette->_colors.contains(name)) {
            palette = palette->_parent;
        }
        if (palette == nullptr) {
            throw InputError(where + ": no colour is named '" + name + "'");
        }
        color = palette->_colors.at(name);
    } else if (!ParseHex(text, color)) {
        throw InputError(where + ": '" + text + "' is not a colour");
    }
    color.a *= alpha;
    return color;
}

// A plain text is short for one flat colour. For an object the keys are tried in the order below,
// so a record with two kinds gets the first.
std::unique_ptr<Fill> ParseFill(const Json& json, const Palette& palette,
                                const std::string& where) {
    if (json.is_string()) {
        return std::make_unique<Solid>(palette.Parse(json, where));
    }
    if (!json.is_object()) {
        throw InputError(where + ": a fill is a colour or an object");
    }
    if (json.contains("linear")) {
        auto v = Numbers(json, "linear", 4, where);
        return std::make_unique<Linear>(Vec2{v[0], v[1]}, Vec2{v[2], v[3]},
                                        Colors(json, palette, where));
    }
    if (json.contains("radial")) {
        auto v = Numbers(json, "radial", 3, where);
        return std::make_unique<Radial>(Vec2{v[0], v[1]}, v[2], Colors(json, palette, where));
    }
    if (json.contains("sphere") || json.contains("shade")) {
        // If both keys are present, "shade" wins. It is always black, so "color" is required for
        // "sphere" alone.
        bool shadeOnly = json.contains("shade");
        auto v = Numbers(json, shadeOnly ? "shade" : "sphere", 3, where);
        Vec2 light{-0.6f, -0.7f};
        if (json.contains("light")) {
            auto l = Numbers(json, "light", 2, where);
            light = {l[0], l[1]};
        }
        Rgba color = shadeOnly ? Rgba{0, 0, 0, 1}
                               : palette.Parse(Require(json, "color", where), where + ".color");
        // Without an "ambient" of its own, a shade goes darker than a sphere, with 0.15 against
        // 0.3.
        return std::make_unique<Sphere>(
            Vec2{v[0], v[1]}, v[2], color, light, json.value("ambient", shadeOnly ? 0.15f : 0.3f),
            json.value("shine", 0.35f), shadeOnly, json.value("strength", 0.85f));
    }
    if (json.contains("stripes")) {
        auto v = Numbers(json, "stripes", 2, where);
        // These stand when there is no "wave": amplitude 0 gives straight bands, and the
        // wavelength is then not read.
        float amplitude = 0, wavelength = 1;
        if (json.contains("wave")) {
            auto w = Numbers(json, "wave", 2, where);
            amplitude = w[0];
            wavelength = w[1];
        }
        return std::make_unique<Stripes>(v[0], v[1], Colors(json, palette, where), amplitude,
                                         wavelength, json.value("offset", 0.0f));
    }
    if (json.contains("checker")) {
        auto v = Numbers(json, "checker", 1, where);
        return std::make_unique<Checker>(v[0], json.value("rotate", 0.0f),
                                         Colors(json, palette, where));
    }
    if (json.contains("grid")) {
        auto v = Numbers(json, "grid", 2, where);
        return std::make_unique<DotGrid>(v[0], v[1], json.value("staggered", false),
                                         Colors(json, palette, where));
    }
    if (json.contains("noise")) {
        auto v = Numbers(json, "noise", 2, where);
        // The seed is read as a float like the other numbers and loses its fraction here, so 7 and
        // 7.9 give the same pattern.
        return std::make_unique<NoiseFill>(v[0], static_cast<uint32_t>(v[1]),
                                           json.value("octaves", 4), Colors(json, palette, where));
    }
    // Reached when no known key was found; the whole record goes into the message, so a mistyped
    // key can be seen.
    throw InputError(where + ": unknown fill " + json.dump());
}

}  // namespace tools
