// The glyph atlas's metrics file (written by assetgen beside the atlas
// picture) and the layout of run-time text: which atlas box each character
// of a string draws, where, and how wide the string is. No GL here, so menus
// and tests can measure text without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DY {

inline constexpr const char* kGlyphAtlasPicture = "resources/Text/Glyphs.png";
inline constexpr const char* kGlyphAtlasMetrics = "resources/Text/Glyphs.txt";

enum class DYTextAlign : std::uint8_t { Left, Centre, Right };

struct DYGlyph {
    std::uint32_t code = 0;
    // Box in the atlas, in pixels from its top-left corner.
    float x = 0, y = 0, width = 0, height = 0;
    // The box's offset from the pen: right, and up from the baseline.
    float left = 0, top = 0;
    float advance = 0;
};

// One glyph placed in world units, with its atlas box in texture coordinates
// (v = 0 at the bottom of the picture, as textures are loaded).
struct DYPlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class DYGlyphMetrics {
public:
    // Reads a metrics file; false with one line naming the file and what is
    // wrong. Glyph lines that make no sense are skipped and named.
    bool Load(const std::string& path);
    // Parses the text of a metrics file; `origin` names it in messages.
    bool Parse(std::string_view text, const std::string& origin);

    bool Loaded() const { return emPixels > 0; }
    // The glyph of a code point, or the fallback box for one the atlas lacks.
    const DYGlyph& Find(std::uint32_t code) const;
    // The solid patch (code point 1) bars are drawn with; null without one.
    const DYGlyph* Solid() const;

    // Width of the widest line of `text` at em size `height` (world units).
    float Measure(std::string_view text, float height) const;
    // Height of a capital letter at em size `height`.
    float CapHeight(float height) const;
    // Appends the glyphs of `text` at em size `height`, its first line's
    // baseline at y, aligned on x; a new line starts on '\n'. Glyphs without
    // pixels (spaces) are only advanced over. `out` never grows past
    // `limit` glyphs: false when some were left out.
    bool Layout(std::string_view text, float x, float y, float height, DYTextAlign align,
                std::vector<DYPlacedGlyph>& out, std::size_t limit = SIZE_MAX) const;

    int atlasWidth = 0, atlasHeight = 0;
    float emPixels = 0, ascent = 0, descent = 0, lineHeight = 0;

private:
    std::vector<DYGlyph> glyphs; // ascending code points; code 0 is the box
    DYGlyph box;
};

// Decodes the next UTF-8 code point from text at i and moves i past it; a
// malformed or cut-off sequence gives 0xFFFD and moves one byte.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i);

} // namespace DY
