// The glyph atlas the game draws its run-time text with (score, initials,
// dates, key names): every glyph of the character set rendered once from
// DejaVu Sans Bold into one grey PNG, and a text file of each glyph's box in
// the atlas, its offsets from the pen and its advance.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen::text {

// Where the two files go, relative to the resources folder.
inline constexpr const char* kAtlasPicture = "Text/Glyphs.png";
inline constexpr const char* kAtlasMetrics = "Text/Glyphs.txt";

// Writes both files into resourceDir; false (after a message) on any failure.
// fontFile is the font loaded, by path, never through a family name.
bool GenerateGlyphAtlas(const std::filesystem::path& resourceDir, const std::string& fontFile);

// The font the game's text is set in.
std::string DefaultFontFile();

} // namespace assetgen::text
