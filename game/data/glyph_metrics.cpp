// Reading the glyph metrics and laying out strings.
#include "game/data/glyph_metrics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace DY {

// Turns a metrics file into a sorted glyph table and UTF-8 strings into placed boxes. Load reads
// the whole file and hands it to Parse, which fills the atlas numbers and the glyph list; Find
// searches that list by halving, so it depends on the sort Parse does last. Measure and Layout
// step through text with NextCodePoint and Find and share LineAdvance, so measured and placed
// widths agree. Metrics are in atlas pixels and become world units when multiplied by height /
// emPixels.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    // The lead byte's high bits give the sequence length and its low bits start the code. For E2
    // 82 AC the start is 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07;
    // Length 0 means a stray continuation byte or a lead of 0xF8 and up. The size test must come
    // before the loop, which reads up to i + length - 1.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Moves one byte, not k, so a valid character right after a broken sequence is still
            // decoded.
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return code;
}

bool DYGlyphMetrics::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "Text cannot be drawn: cannot open the glyph metrics file %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    // An empty file leaves text empty, and Parse then reports the lack of an atlas line.
    text << in.rdbuf();
    return Parse(text.str(), path);
}

bool DYGlyphMetrics::Parse(std::string_view text, const std::string& origin) {
    *this = DYGlyphMetrics();
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    bool box0 = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "atlas") {
            int w = 0, h = 0;
            float em = 0, a = 0, d = 0, lh = 0;
            // Written as negated ranges, the em and line height tests also turn down a NaN, for
            // which every comparison is false.
            if (!(fields >> w >> h >> em >> a >> d >> lh) || w <= 0 || h <= 0 || w > 16384 || h > 16384 ||
                !(em > 0 && em < 4096) || !std::isfinite(a) || !std::isfinite(d) || !(lh > 0 && lh < 8192)) {
                std::fprintf(stderr, "Text cannot be drawn: %s line %d: the atlas line is not valid\n", origin.c_str(),
                             number);
                return false;
            }
            atlasWidth = w, atlasHeight = h, emPixels = em, ascent = a, descent = d, lineHeight = lh;
        } else if (kind == "glyph") {
            DYGlyph g;
            // Signed and wide, so -5 or 2000000 is read as it stands and caught by the range test
            // below instead of wrapping into a valid code point.
            long long code = -1;
            fields >> code >> g.x >> g.y >> g.width >> g.height >> g.left >> g.top >> g.advance;
            const bool finite = std::isfinite(g.left) && std::isfinite(g.top) && std::isfinite(g.advance) &&
                                std::abs(g.left) < 4096 && std::abs(g.top) < 4096 && std::abs(g.advance) < 4096;
            // The box must lie inside the atlas, so no glyph samples past it.
            const bool inside = atlasWidth > 0 && g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 &&
                                g.x + g.width <= static_cast<float>(atlasWidth) &&
                                g.y + g.height <= static_cast<float>(atlasHeight);
            // The inside test needs the atlas size, so the atlas line has to come before the glyph
            // lines; a glyph listed earlier is skipped here.
            if (!fields || code < 0 || code > 0x10FFFF || !finite || !inside) {
                std::fprintf(stderr, "%s line %d: glyph line skipped, it is not valid\n", origin.c_str(), number);
                continue;
            }
            g.code = static_cast<std::uint32_t>(code);
            // Code 0 is kept apart as the fallback box and never enters the searched list.
            if (g.code == 0) {
                box = g;
                box0 = true;
            } else {
                glyphs.push_back(g);
            }
        }
    }
    // A valid atlas line has a width above 0, so 0 here means none was read.
    if (atlasWidth == 0) {
        std::fprintf(stderr, "Text cannot be drawn: %s has no atlas line\n", origin.c_str());
        *this = DYGlyphMetrics();
        return false;
    }
    // Find needs ascending codes. The sort must be stable because unique keeps the first of each
    // equal run, which is then the first in the file.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const DYGlyph& a, const DYGlyph& b) { return a.code < b.code; });
    // A code point listed twice keeps its first line.
    glyphs.erase(
        std::unique(glyphs.begin(), glyphs.end(), [](const DYGlyph& a, const DYGlyph& b) { return a.code == b.code; }),
        glyphs.end());
    // Without a box of its own an unknown character still takes room.
    if (!box0) box = DYGlyph{0, 0, 0, 0, 0, 0, 0, emPixels * 0.6f};
    return true;
}

const DYGlyph& DYGlyphMetrics::Find(std::uint32_t code) const {
    // Finds the first code not below the one wanted, so it still has to be compared: with 65, 66
    // and 72 listed, 70 lands on 72 and gives the box.
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                     [](const DYGlyph& g, std::uint32_t c) { return g.code < c; });
    return it != glyphs.end() && it->code == code ? *it : box;
}

const DYGlyph* DYGlyphMetrics::Solid() const {
    const DYGlyph& g = Find(1);
    // Find falls back to the box, whose code is 0, so the code test tells a real patch from the
    // fallback. A patch under 4 by 4 pixels counts as none.
    return g.code == 1 && g.width >= 4 && g.height >= 4 ? &g : nullptr;
}

float DYGlyphMetrics::CapHeight(float height) const {
    if (!Loaded()) return 0.0f;
    // With H reaching 35 pixels above the baseline and an em of 50, a height of 2 gives 1.4.
    return Find('H').top / emPixels * height;
}

namespace {
// Advance of one line of text, in atlas pixels.
template <class Metrics>
float LineAdvance(const Metrics& m, std::string_view line) {
    float width = 0;
    // The loop has no step of its own: NextCodePoint moves i by at least one byte, which also
    // guarantees the end.
    for (std::size_t i = 0; i < line.size();) width += m.Find(NextCodePoint(line, i)).advance;
    return width;
}
} // namespace

float DYGlyphMetrics::Measure(std::string_view text, float height) const {
    if (!Loaded()) return 0.0f;
    float widest = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // A count of npos takes the rest of the text. After a final newline start equals the size,
        // which substr allows, and the empty line measures 0.
        widest =
            std::max(widest, LineAdvance(*this, text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return widest * height / emPixels;
}

bool DYGlyphMetrics::Layout(std::string_view text, float x, float y, float height, DYTextAlign align,
                            std::vector<DYPlacedGlyph>& out, std::size_t limit) const {
    // Nothing is placed, yet the result is true, because false is kept for running into the limit.
    if (!Loaded()) return true;
    const float scale = height / emPixels;
    float baseline = y;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        const float width = LineAdvance(*this, line) * scale;
        // Each line is aligned by its own width: with x = 10 and a width of 4 the pen starts at
        // 10, 8 or 6.
        float pen = align == DYTextAlign::Left ? x : align == DYTextAlign::Centre ? x - width * 0.5f : x - width;
        for (std::size_t i = 0; i < line.size();) {
            const DYGlyph& g = Find(NextCodePoint(line, i));
            if (g.width > 0 && g.height > 0) {
                // The limit counts what out already held before this call, and glyphs placed so
                // far stay in it.
                if (out.size() >= limit) return false;
                DYPlacedGlyph p;
                p.x0 = pen + g.left * scale;
                p.x1 = p.x0 + g.width * scale;
                p.y1 = baseline + g.top * scale;
                p.y0 = p.y1 - g.height * scale;
                p.u0 = g.x / static_cast<float>(atlasWidth);
                p.u1 = (g.x + g.width) / static_cast<float>(atlasWidth);
                // Atlas y runs down from the top and v runs up from the bottom, hence the flip. A
                // box at y = 64, 32 high, in a 256-pixel atlas gets v1 = 0.75 and v0 = 0.625.
                p.v1 = 1.0f - g.y / static_cast<float>(atlasHeight);
                p.v0 = 1.0f - (g.y + g.height) / static_cast<float>(atlasHeight);
                out.push_back(p);
            }
            pen += g.advance * scale;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        // World y points up, so the next line lies at a smaller y.
        baseline -= lineHeight * scale;
    }
    return true;
}

} // namespace DY
