// Renders the glyph atlas with FreeType straight from the font file.
#include "text/glyph_atlas.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace assetgen::text {
namespace {

// Glyphs are rendered at this em size; the game draws them from 20 to about
// 90 pixels high, minified through the texture's mipmaps.
constexpr int kEmPixels = 56;
// Empty pixels around each glyph: enough that the smaller mipmap levels
// never blend one glyph into its neighbour.
constexpr int kPadding = 6;
constexpr int kAtlasWidth = 1024;

// Printable ASCII, then what the score and key names need beyond it.
std::vector<std::uint32_t> CharacterSet() {
    std::vector<std::uint32_t> codes;
    for (std::uint32_t c = 0x20; c < 0x7F; ++c) codes.push_back(c);
    for (std::uint32_t c : {0x00B7u /* middle dot */, 0x00D7u /* multiplication sign */, 0x2013u /* en dash */, 0x2190u,
                            0x2191u, 0x2192u, 0x2193u /* arrows */, 0x21B5u /* return */, 0x21E7u /* shift */,
                            0x2318u /* command */, 0x232Bu /* erase left */})
        codes.push_back(c);
    return codes;
}

struct Glyph {
    std::uint32_t code = 0;
    int width = 0, height = 0; // bitmap size
    int left = 0, top = 0;     // bitmap offset from the pen: right, and up from the baseline
    double advance = 0;        // pixels
    std::vector<std::uint8_t> coverage;
    int x = 0, y = 0; // place in the atlas, from its top-left
};

// The box drawn for characters the atlas lacks: a hollow rectangle of the
// caps' height.
Glyph FallbackBox(double capHeight) {
    Glyph g;
    g.code = 0;
    g.width = static_cast<int>(std::lround(capHeight * 0.62));
    g.height = static_cast<int>(std::lround(capHeight));
    g.left = static_cast<int>(std::lround(capHeight * 0.1));
    g.top = g.height;
    g.advance = g.width + 2.0 * g.left;
    const int stroke = std::max(2, kEmPixels / 14);
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (x < stroke || y < stroke || x >= g.width - stroke || y >= g.height - stroke)
                g.coverage[static_cast<std::size_t>(y) * g.width + x] = 255;
    return g;
}

// A solid patch the text batch stretches into bars and boxes.
Glyph SolidPatch() {
    Glyph g;
    g.code = 1;
    g.width = g.height = 16;
    g.coverage.assign(16 * 16, 255);
    return g;
}

} // namespace

std::string DefaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

bool GenerateGlyphAtlas(const std::filesystem::path& resourceDir, const std::string& fontFile) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType did not start\n");
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot load the font file %s\n", fontFile.c_str());
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, kEmPixels);
    const double ascent = face->size->metrics.ascender / 64.0;
    const double descent = -face->size->metrics.descender / 64.0;
    const double lineHeight = face->size->metrics.height / 64.0;

    std::vector<Glyph> glyphs;
    bool ok = true;
    double capHeight = kEmPixels * 0.729;
    for (std::uint32_t code : CharacterSet()) {
        if (FT_Get_Char_Index(face, code) == 0) {
            std::fprintf(stderr, "assetgen: %s has no glyph for U+%04X\n", fontFile.c_str(), code);
            ok = false;
            continue;
        }
        // No hinting: the glyphs are scaled on screen, and unhinted outlines
        // give the same pixels with any FreeType settings of the machine.
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
            std::fprintf(stderr, "assetgen: cannot render U+%04X of %s\n", code, fontFile.c_str());
            ok = false;
            continue;
        }
        FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = slot->linearHoriAdvance / 65536.0;
        g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[static_cast<std::size_t>(y) * g.width + x] =
                    slot->bitmap.buffer[static_cast<std::ptrdiff_t>(y) * slot->bitmap.pitch + x];
        if (code == 'H') capHeight = g.height;
        glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok) return false;
    glyphs.insert(glyphs.begin(), SolidPatch());
    glyphs.insert(glyphs.begin(), FallbackBox(capHeight));

    // Shelves left to right, top to bottom, in character order.
    int penX = kPadding, penY = kPadding, shelf = 0;
    for (Glyph& g : glyphs) {
        if (penX + g.width + kPadding > kAtlasWidth) {
            penX = kPadding;
            penY += shelf + 2 * kPadding;
            shelf = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + 2 * kPadding;
        shelf = std::max(shelf, g.height);
    }
    // Rows rounded up to a multiple of 64, so the mipmap chain divides evenly.
    const int height = ((penY + shelf + kPadding + 63) / 64) * 64;

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasWidth) * height, 0);
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            std::copy_n(g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width, g.width,
                        pixels.begin() + static_cast<std::ptrdiff_t>(g.y + y) * kAtlasWidth + g.x);

    std::error_code ec;
    std::filesystem::create_directories(resourceDir / "Text", ec);
    const std::string picture = (resourceDir / kAtlasPicture).string();
    if (stbi_write_png(picture.c_str(), kAtlasWidth, height, 1, pixels.data(), kAtlasWidth) == 0) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", picture.c_str());
        return false;
    }
    const std::string metricsPath = (resourceDir / kAtlasMetrics).string();
    std::ofstream metrics(metricsPath, std::ios::trunc);
    metrics << "# Glyph atlas of Dyadra's run-time text: DejaVu Sans Bold at " << kEmPixels << " pixels an em.\n"
            << "# atlas <width> <height> <em> <ascent> <descent> <line height>\n"
            << "# glyph <code point> <x> <y> <width> <height> <left> <top> <advance>\n"
            << "# x, y: the glyph's box in the atlas from its top-left corner; left, top: the box's\n"
            << "# offset from the pen (top is up from the baseline); all in atlas pixels.\n"
            << "# Code point 0 is the box drawn for characters the atlas lacks, 1 a solid patch for bars.\n";
    char line[160];
    std::snprintf(line, sizeof line, "atlas %d %d %d %.3f %.3f %.3f\n", kAtlasWidth, height, kEmPixels, ascent, descent,
                  lineHeight);
    metrics << line;
    for (const Glyph& g : glyphs) {
        std::snprintf(line, sizeof line, "glyph %u %d %d %d %d %d %d %.3f\n", g.code, g.x, g.y, g.width, g.height,
                      g.left, g.top, g.advance);
        metrics << line;
    }
    metrics.close();
    if (!metrics) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", metricsPath.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen::text
