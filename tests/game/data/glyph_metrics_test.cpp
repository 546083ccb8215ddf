// The glyph metrics reader and the text layout: a file with broken glyph
// lines keeps its good ones, a box outside the atlas is refused, malformed
// UTF-8 costs one fallback box per bad byte, and lines and alignment place
// the glyphs where Measure says.
#include "game/data/glyph_metrics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DY;

namespace {

// A 100-pixel em: 'A' 50 wide advancing 60, 'B' 40 advancing 50, the box 30
// advancing 40, a space advancing 25 with no pixels.
const char* kMetrics =
    "# test metrics\n"
    "atlas 256 128 100 90 20 120\n"
    "glyph 0 0 0 30 70 5 70 40\n"
    "glyph 65 40 0 50 73 5 73 60\n"
    "glyph 66 100 0 40 73 5 73 50\n"
    "glyph 32 0 0 0 0 0 0 25\n"
    "glyph 72 150 0 45 73 5 73 55\n";

DYGlyphMetrics Metrics(const std::string& extra = "") {
    DYGlyphMetrics m;
    EXPECT_TRUE(m.Parse(std::string(kMetrics) + extra, "test.txt"));
    return m;
}

TEST(GlyphMetrics, BadLinesAreSkippedAndGoodOnesKept) {
    const DYGlyphMetrics m = Metrics(
        "glyph 67 250 0 40 73 5 73 50\n" // past the atlas's right edge
        "glyph 68 0 100 10 73 5 73 50\n" // past its bottom
        "glyph 69 0 0 10 10 5 nan 50\n"  // not a number
        "glyph 70 0 0 10\n"              // cut short
        "glyph 99999999 0 0 1 1 0 0 1\n" // not a code point
        "glyph 65 0 0 1 1 0 0 999\n");   // 'A' again: the first one holds
    EXPECT_EQ(m.Find('A').advance, 60.0f);
    for (std::uint32_t code : {67u, 68u, 69u, 70u, 0x2603u}) EXPECT_EQ(m.Find(code).code, 0u) << code;

    DYGlyphMetrics none;
    EXPECT_FALSE(none.Parse("glyph 65 0 0 1 1 0 0 1\n", "noatlas.txt"));
    EXPECT_FALSE(none.Parse("atlas 0 128 100 90 20 120\n", "zero.txt"));
    EXPECT_FALSE(none.Loaded());
    EXPECT_EQ(none.Measure("AB", 1.0f), 0.0f);
    std::vector<DYPlacedGlyph> out;
    EXPECT_TRUE(none.Layout("AB", 0, 0, 1.0f, DYTextAlign::Left, out));
    EXPECT_TRUE(out.empty());
}

TEST(GlyphMetrics, MeasureCountsCodePointsAndBadBytes) {
    const DYGlyphMetrics m = Metrics();
    struct Case {
        const char* text;
        float width; // em 1.0: atlas pixels / 100
    };
    const Case cases[] = {
        {"", 0.0f},
        {"AB", 1.1f},
        {"A B", 1.35f},
        {"\xC3\x97", 0.4f}, // a two-byte character the atlas lacks: one box
        {"A\xFF"
         "B",
         1.5f},                // a stray byte: one box
        {"\xE2\x98", 0.8f},    // a cut-off sequence: a box for each byte
        {"AB\nAAAA\nB", 2.4f}, // the widest line
    };
    for (const Case& c : cases) EXPECT_NEAR(m.Measure(c.text, 1.0f), c.width, 1e-5f) << c.text;
    EXPECT_NEAR(m.Measure("AB", 0.5f), 0.55f, 1e-5f);
    EXPECT_NEAR(m.CapHeight(1.0f), 0.73f, 1e-5f);
}

TEST(GlyphMetrics, LayoutAlignsLinesAndStopsAtItsLimit) {
    const DYGlyphMetrics m = Metrics();
    std::vector<DYPlacedGlyph> out;
    ASSERT_TRUE(m.Layout("AB\nA B", 1.0f, 2.0f, 1.0f, DYTextAlign::Right, out));
    ASSERT_EQ(out.size(), 4u) << "the space has no pixels";
    // First line 1.1 wide ends at x = 1: 'A' starts at -0.1 + 0.05.
    EXPECT_NEAR(out[0].x0, -0.05f, 1e-5f);
    EXPECT_NEAR(out[0].y1, 2.73f, 1e-5f);
    EXPECT_NEAR(out[1].x1, 1.0f - 0.1f + 0.05f, 1e-5f);
    // Second line 1.35 wide, one line height (1.2) lower.
    EXPECT_NEAR(out[2].x0, 1.0f - 1.35f + 0.05f, 1e-5f);
    EXPECT_NEAR(out[2].y1, 2.0f - 1.2f + 0.73f, 1e-5f);
    // Atlas box of 'B' (x 100..140, rows 0..73 of 128), v from the bottom.
    EXPECT_NEAR(out[1].u0, 100.0f / 256.0f, 1e-6f);
    EXPECT_NEAR(out[1].v1, 1.0f, 1e-6f);
    EXPECT_NEAR(out[1].v0, 1.0f - 73.0f / 128.0f, 1e-6f);

    out.clear();
    EXPECT_FALSE(m.Layout(std::string(100, 'A'), 0, 0, 1.0f, DYTextAlign::Centre, out, 7));
    EXPECT_EQ(out.size(), 7u);
    EXPECT_NEAR(out[0].x0, -30.0f + 0.05f, 1e-4f) << "centred on the whole string, not the part kept";
}

} // namespace
