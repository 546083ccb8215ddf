// Every sound of the game, synthesised and written as WAV (effects) or OGG (music).
#pragma once
#include <filesystem>

namespace assetgen {
// Writes all sound files under resourceDir/Audio; false (after a message) on any failure.
bool GenerateSounds(const std::filesystem::path& resourceDir, unsigned threads);
}
