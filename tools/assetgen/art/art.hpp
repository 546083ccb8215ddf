// Every picture of the game, drawn with cairo and written as PNG.
#pragma once
#include <filesystem>

namespace assetgen {
// Writes all PNG files into resourceDir; false (after a message) on any failure.
bool GenerateArt(const std::filesystem::path& resourceDir, unsigned threads);
}
