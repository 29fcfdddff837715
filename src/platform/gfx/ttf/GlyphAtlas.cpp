#include "platform/gfx/ttf/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kPadding = 1;  // empty texels around each bitmap so smooth sampling cannot bleed

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// The game's own copy under the asset roots wins; the system's DejaVu is the fallback.
std::string FontPath(const char* fileName) {
    std::filesystem::path own = Resources::FindFile(std::string("fonts/") + fileName);
    if (!own.empty()) {
        return own.string();
    }
    return std::string(kSystemFontDir) + fileName;
}

uint64_t GlyphKey(char32_t character, int pixelSize, bool bold) {
    return (static_cast<uint64_t>(character) << 16) | (static_cast<uint64_t>(pixelSize) << 1) |
           (bold ? 1u : 0u);
}

int FontKey(int pixelSize, bool bold) {
    return pixelSize * 2 + (bold ? 1 : 0);
}

struct AtlasState {
    bool tried = false;
    bool available = false;
    std::string paths[2];
    std::unordered_map<int, FontPtr> fonts;
    std::unordered_map<uint64_t, Glyph> glyphs;
    // Advances of characters measured but not drawn (yet), by glyph key.
    std::unordered_map<uint64_t, float> advances;
    std::vector<std::shared_ptr<Texture>> pages;
    // Cleared pages kept from the last start-over, used before new ones are allocated.
    std::vector<std::shared_ptr<Texture>> spare;
    bool startOverDue = false;
    uint64_t generation = 0;  // counts the start-overs
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    std::vector<uint8_t> block;  // one bitmap on its way to its page
};

AtlasState& State() {
    static AtlasState state;
    return state;
}

const ClassStateReset kReset{[] { GlyphAtlas::Reset(); }};

bool Open() {
    auto& s = State();
    if (s.tried) {
        return s.available;
    }
    s.tried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("Text: the font engine did not start: ") + TTF_GetError());
        return false;
    }
    s.paths[0] = FontPath("DejaVuSans.ttf");
    s.paths[1] = FontPath("DejaVuSans-Bold.ttf");
    for (const auto& path : s.paths) {
        FontPtr probe(TTF_OpenFont(path.c_str(), 16));
        if (probe == nullptr) {
            Log::Error("Text: cannot open the font \"" + path + "\": " + TTF_GetError() +
                       " (install fonts-dejavu-core)");
            return false;
        }
    }
    s.available = true;
    return true;
}

// Forgets every glyph so that the cache starts over. Its pages are kept as spares for the
// glyphs to come (the last frame's quads may still hold some for a moment): a long session
// then reuses the same few pages instead of freeing and allocating large blocks, which leaves
// the heap fragmented. Only called where no caller holds a glyph of the cache.
void StartOver(AtlasState& s) {
    ++s.generation;
    s.glyphs.clear();
    s.advances.clear();
    for (auto& page : s.pages) {
        s.spare.push_back(std::move(page));
    }
    s.pages.clear();
    // Spares beyond one full cache are let go, those still held by quads first.
    constexpr size_t kMostSpares = GlyphAtlas::kMaxPages + GlyphAtlas::kOverflowPages + 1;
    std::stable_partition(s.spare.begin(), s.spare.end(), [](const std::shared_ptr<Texture>& page) {
        return page.use_count() == 1;
    });
    if (s.spare.size() > kMostSpares) {
        s.spare.resize(kMostSpares);
    }
    s.shelfX = 0;
    s.shelfY = 0;
    s.shelfHeight = 0;
    s.startOverDue = false;
}

// A spare page of this edge that nobody else holds, cleared as a new page starts; null when
// there is none.
std::shared_ptr<Texture> TakeSpare(AtlasState& s, int side) {
    for (auto it = s.spare.begin(); it != s.spare.end(); ++it) {
        if (it->use_count() == 1 && (*it)->width() == side) {
            std::shared_ptr<Texture> page = std::move(*it);
            s.spare.erase(it);
            page->Fill(Color{0, 0, 0, 0});
            return page;
        }
    }
    return nullptr;
}

TTF_Font* Font(int pixelSize, bool bold) {
    auto& s = State();
    int key = FontKey(pixelSize, bold);
    auto found = s.fonts.find(key);
    if (found != s.fonts.end()) {
        return found->second.get();
    }
    // Every size a text passes through while it is scaled opens a font; a long session would
    // keep them all. The glyphs already made do not need their fonts.
    if (s.fonts.size() >= GlyphAtlas::kMaxOpenFonts) {
        s.fonts.clear();
    }
    FontPtr font(TTF_OpenFont(s.paths[bold ? 1 : 0].c_str(), pixelSize));
    if (font != nullptr) {
        TTF_SetFontKerning(font.get(), 1);
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    }
    TTF_Font* raw = font.get();
    s.fonts.emplace(key, std::move(font));
    return raw;
}

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, GlyphAtlas::kMinPixelSize, GlyphAtlas::kMaxPixelSize);
}

// The edge of the next page: the first is small (a start-up needs a few dozen glyphs), each
// further one twice the last up to a full page, and always big enough for a w x h bitmap.
int NextPageSide(const AtlasState& s, int w, int h) {
    int side = GlyphAtlas::kFirstPageSize;
    for (size_t i = 0; i < s.pages.size() && side < GlyphAtlas::kPageSize; ++i) {
        side *= 2;
    }
    while (side < std::max(w, h)) {
        side *= 2;
    }
    return std::min(side, GlyphAtlas::kPageSize);
}

// Finds room for a w x h bitmap (padding included), opening a new page when the last is full.
bool Allocate(int w, int h, std::shared_ptr<Texture>& page, int& x, int& y) {
    auto& s = State();
    if (w > GlyphAtlas::kPageSize || h > GlyphAtlas::kPageSize) {
        return false;
    }
    const int side = s.pages.empty() ? 0 : s.pages.back()->width();
    if (!s.pages.empty() && s.shelfX + w > side) {
        s.shelfX = 0;
        s.shelfY += s.shelfHeight;
        s.shelfHeight = 0;
    }
    if (s.pages.empty() || s.shelfY + h > side || w > side) {
        const int nextSide = NextPageSide(s, w, h);
        std::shared_ptr<Texture> fresh = TakeSpare(s, nextSide);
        if (!fresh) {
            // The pages live on the GPU: the atlas keeps no CPU copy of them.
            fresh = Texture::Streamed(nextSide, nextSide,
                                      "glyph atlas " + std::to_string(s.pages.size()));
        }
        fresh->smooth = true;
        s.pages.push_back(std::move(fresh));
        s.shelfX = 0;
        s.shelfY = 0;
        s.shelfHeight = 0;
    }
    page = s.pages.back();
    x = s.shelfX;
    y = s.shelfY;
    s.shelfX += w;
    s.shelfHeight = std::max(s.shelfHeight, h);
    return true;
}

// The glyph's metrics, and its bitmap placed in a page when `kRasterise`.
template <bool kRasterise>
Glyph Rasterise(char32_t character, int pixelSize, bool bold) {
    Glyph glyph;
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) {
        return glyph;
    }
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, character, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    glyph.advance = static_cast<float>(advance);
    if constexpr (!kRasterise) {
        return glyph;
    }
    std::unique_ptr<SDL_Surface, SurfaceFreer> surface(
        TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255}));
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return glyph;
    }
    // The bitmap's left edge sits at the pen, or further left for glyphs that reach back; its
    // top is the font's ascent above the baseline. Trim the empty rows and columns around it.
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    auto alphaAt = [&](int x, int y) {
        uint32_t pixel = reinterpret_cast<const uint32_t*>(bytes + y * surface->pitch)[x];
        return static_cast<uint8_t>(pixel >> 24);
    };
    int left = surface->w;
    int right = -1;
    int top = surface->h;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left) {
        return glyph;  // blank: only an advance
    }
    int w = right - left + 1;
    int h = bottom - top + 1;
    std::shared_ptr<Texture> page;
    int px = 0;
    int py = 0;
    if (!Allocate(w + 2 * kPadding, h + 2 * kPadding, page, px, py)) {
        return glyph;
    }
    // The bitmap goes to its page with its empty border, so the page needs no clearing of
    // its own on the CPU.
    const int blockW = w + 2 * kPadding;
    const int blockH = h + 2 * kPadding;
    std::vector<uint8_t>& block = State().block;
    block.assign(static_cast<size_t>(blockW) * static_cast<size_t>(blockH) * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &block[(static_cast<size_t>(y + kPadding) * blockW + x + kPadding) * 4];
            p[0] = 255;
            p[1] = 255;
            p[2] = 255;
            p[3] = alphaAt(left + x, top + y);
        }
    }
    page->WriteBlock(px, py, blockW, blockH, block.data());
    px += kPadding;
    py += kPadding;
    float ascent = static_cast<float>(TTF_FontAscent(font));
    glyph.offset = {static_cast<float>(std::min(0, minX) + left), static_cast<float>(top) - ascent};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    const float inverse = 1.0f / static_cast<float>(page->width());
    glyph.uv = {px * inverse, py * inverse, (px + w) * inverse, (py + h) * inverse};
    glyph.page = std::move(page);
    return glyph;
}

}  // namespace

bool GlyphAtlas::IsAvailable() {
    return Open();
}

const Glyph& GlyphAtlas::Get(char32_t character, int pixelSize, bool bold) {
    static const Glyph kNone;
    if (!Open()) {
        return kNone;
    }
    pixelSize = ClampSize(pixelSize);
    auto& glyphs = State().glyphs;
    uint64_t key = GlyphKey(character, pixelSize, bold);
    auto found = glyphs.find(key);
    if (found == glyphs.end()) {
        // Over the bound the cache starts over between frames, when no quad holds a page;
        // only a frame that needs many pages of new glyphs makes it start over at once.
        auto& s = State();
        if (s.pages.size() > GlyphAtlas::kMaxPages + GlyphAtlas::kOverflowPages) {
            StartOver(s);
        }
        Glyph glyph = Rasterise<true>(character, pixelSize, bold);
        found = glyphs.emplace(key, std::move(glyph)).first;
        if (s.pages.size() > GlyphAtlas::kMaxPages) {
            s.startOverDue = true;
        }
    }
    return found->second;
}

float GlyphAtlas::Advance(char32_t character, int pixelSize, bool bold) {
    if (!Open()) {
        return 0;
    }
    pixelSize = ClampSize(pixelSize);
    auto& s = State();
    uint64_t key = GlyphKey(character, pixelSize, bold);
    if (auto drawn = s.glyphs.find(key); drawn != s.glyphs.end()) {
        return drawn->second.advance;
    }
    auto found = s.advances.find(key);
    if (found == s.advances.end()) {
        // Bounded like the glyphs: texts measured at many sizes would otherwise keep them all.
        constexpr size_t kMostAdvances = 16384;
        if (s.advances.size() >= kMostAdvances) {
            s.advances.clear();
        }
        found = s.advances.emplace(key, Rasterise<false>(character, pixelSize, bold).advance).first;
    }
    return found->second;
}

FontMetrics GlyphAtlas::Metrics(int pixelSize, bool bold) {
    FontMetrics metrics;
    if (!Open()) {
        return metrics;
    }
    TTF_Font* font = Font(ClampSize(pixelSize), bold);
    if (font == nullptr) {
        return metrics;
    }
    metrics.ascent = static_cast<float>(TTF_FontAscent(font));
    metrics.descent = static_cast<float>(-TTF_FontDescent(font));
    metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    return metrics;
}

float GlyphAtlas::Kerning(char32_t previous, char32_t current, int pixelSize, bool bold) {
    if (!Open()) {
        return 0;
    }
    TTF_Font* font = Font(ClampSize(pixelSize), bold);
    if (font == nullptr) {
        return 0;
    }
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, current));
}

int GlyphAtlas::RasterSize(float size) {
    if (!(size < static_cast<float>(kMaxPixelSize))) {
        return size > 0 ? kMaxPixelSize : kMinPixelSize;  // also catches NaN
    }
    const int wanted = std::max(static_cast<int>(std::lround(size)), kMinPixelSize);
    if (wanted <= kExactSizes) {
        return wanted;
    }
    int step = kExactSizes;
    while (step < wanted) {
        step = std::max(step + 1, static_cast<int>(std::lround(step * 1.06)));
    }
    return std::min(step, kMaxPixelSize);
}

void GlyphAtlas::StartOverIfDue() {
    auto& s = State();
    // A window that closed took the pages' only copy with it: the glyphs are made again.
    const bool lost =
        std::any_of(s.pages.begin(), s.pages.end(),
                    [](const std::shared_ptr<Texture>& page) { return page->gpuCopyLost(); });
    if (s.startOverDue || lost) {
        StartOver(s);
    }
}

uint64_t GlyphAtlas::Generation() {
    return State().generation;
}

size_t GlyphAtlas::PageCount() {
    return State().pages.size();
}

size_t GlyphAtlas::OpenFontCount() {
    return State().fonts.size();
}

void GlyphAtlas::Reset() {
    auto& s = State();
    StartOver(s);
    s.spare.clear();
    s.fonts.clear();
    s.tried = false;
    s.available = false;
}
