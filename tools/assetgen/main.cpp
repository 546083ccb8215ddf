// assetgen: writes every picture and sound of Dyadra into a resources folder.
// Usage: assetgen <resources-dir> [threads]
#include "art/art.hpp"
#include "art/paint.hpp"
#include "sound/sound.hpp"
#include "text/glyph_atlas.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen <resources-dir> [threads]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    unsigned threads = std::thread::hardware_concurrency();
    if (argc > 2) threads = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    if (threads == 0) threads = 1;

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Fonts are read from their files; without one the pictures would be set
    // in whatever face the machine substitutes, so nothing is drawn.
    if (const std::string missing = assetgen::art::FontsReady(); !missing.empty()) {
        std::fprintf(stderr, "assetgen: font %s (install fonts-dejavu-core and fonts-dejavu-extra)\n", missing.c_str());
        return 1;
    }
    const bool art = assetgen::GenerateArt(out, threads);
    const bool sound = assetgen::GenerateSounds(out, threads);
    const bool text = assetgen::text::GenerateGlyphAtlas(out, assetgen::text::DefaultFontFile());
    return art && sound && text ? 0 : 1;
}
